#pragma once
#include "foundation/AppEnvironment.h"
#include "foundation/AppPlatform.h"

#include <string>
#include <string_view>

namespace Ulvane {

// The eight asset packages: names, versions and where each lives on the content network.
// A package's files are under `CDNUrl()` + its prefix + "/" + platform name + "/" +
// environment name, for example "<CDNUrl>unity/assets/gift/v15/Android/Online". Spellings
// ("CDPrefix", "Svga" for the movies) are the system's own.
class AssetsPackageInfo {
public:
    static constexpr std::string_view PackageName = "DefaultPackage";
    static constexpr std::string_view GiftPackageName = "GiftPackage";
    static constexpr std::string_view GardenPackageName = "GardenPackage";
    static constexpr std::string_view LivePackageName = "LivePackage";
    static constexpr std::string_view CommonPackageName = "CommonPackage";
    static constexpr std::string_view SvgaPackageName = "SvgaPackage";
    static constexpr std::string_view SuitPackageName = "SuitPackage";
    static constexpr std::string_view ActivityPackageName = "ActivityPackage";

    static constexpr std::string_view AssetVersion = "v30";
    static constexpr std::string_view GiftAssetVersion = "v15";
    static constexpr std::string_view GardenAssetVersion = "v7";
    static constexpr std::string_view LiveAssetVersion = "v3";
    static constexpr std::string_view CommonAssetVersion = "v5";
    static constexpr std::string_view SvgaAssetVersion = "v2";
    static constexpr std::string_view SuitAssetVersion = "v1";
    static constexpr std::string_view ActivityAssetVersion = "v1";

    // Each prefix is the package's directory followed directly by its version.
    static constexpr std::string_view CDNPrefix = "unity/assets/v30";
    static constexpr std::string_view GiftCDNPrefix = "unity/assets/gift/v15";
    static constexpr std::string_view GardenCDNPrefix = "unity/assets/garden/v7";
    static constexpr std::string_view LiveCDNPrefix = "unity/assets/live/v3";
    static constexpr std::string_view CommonCDNPrefix = "unity/assets/common/v5";
    static constexpr std::string_view GiftSvgaPrefix = "unity/assets/svga/v2";
    static constexpr std::string_view GiftSuitPrefix = "unity/assets/suit/v1";
    static constexpr std::string_view ActivityPrefix = "unity/assets/activity/v1";

    // The content network's base address, ending with "/". A setting: the application sets
    // it before the boot scene runs; the default is a reserved name that never resolves.
    // Any thread.
    static constexpr std::string_view DefaultCDNUrl = "http://cdn.ulvane.example/";
    static std::string CDNUrl();
    static void SetCDNUrl(std::string url);

    // "<prefix>/<platform>/<environment>"; a value without a member name gives an empty segment.
    static std::string GetCDNPrefix(AppPlatform platform, AppEnvironment env);
    static std::string GetGiftCDNPrefix(AppPlatform platform, AppEnvironment env);
    static std::string GetGardenCDPrefix(AppPlatform platform, AppEnvironment env);
    static std::string GetLiveCDPrefix(AppPlatform platform, AppEnvironment env);
    static std::string GetCommonCDPrefix(AppPlatform platform, AppEnvironment env);
    static std::string GetSvgaCDPrefix(AppPlatform platform, AppEnvironment env);
    static std::string GetSuitCDPrefix(AppPlatform platform, AppEnvironment env);
    static std::string GetActivityCDPrefix(AppPlatform platform, AppEnvironment env);

    // `CDNUrl()` followed by the prefix above: what the package's initialisation is given.
    static std::string GetCDNUrl(AppPlatform platform, AppEnvironment env);
    static std::string GetGiftCDNUrl(AppPlatform platform, AppEnvironment env);
    static std::string GetGardenCDNUrl(AppPlatform platform, AppEnvironment env);
    static std::string GetLiveCDNUrl(AppPlatform platform, AppEnvironment env);
    static std::string GetCommonCDNUrl(AppPlatform platform, AppEnvironment env);
    static std::string GetSvgaCDNUrl(AppPlatform platform, AppEnvironment env);
    static std::string GetSuitCDNUrl(AppPlatform platform, AppEnvironment env);
    static std::string GetActivityCDNUrl(AppPlatform platform, AppEnvironment env);
};

}  // namespace Ulvane
