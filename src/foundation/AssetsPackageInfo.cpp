/*
 * Builds the package paths and full addresses from a fixed prefix, a platform and an environment.
 * The prefix getters go through Prefix and the address getters through Url, which puts the current
 * base address in front. That base address is the only changeable state here, and a mutex guards
 * it.
 */
#include "foundation/AssetsPackageInfo.h"

#include <mutex>

namespace Ulvane {
namespace {

std::mutex mutex;
std::string cdnUrl(AssetsPackageInfo::DefaultCDNUrl);

// The bare member name: an address names what it is for, so an unknown value stays empty
// rather than becoming a number that no server folder has.
template <typename E>
std::string SegmentOf(E value) {
    // The second argument is what comes back for a value matching no member, and the line below
    // turns that null into an empty string.
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name != nullptr ? std::string(name) : std::string();
}

// The gift prefix with Android and Online gives "unity/assets/gift/v15/Android/Online". An unknown
// platform keeps both slashes, giving "unity/assets/gift/v15//Online".
std::string Prefix(std::string_view prefix, AppPlatform platform, AppEnvironment env) {
    std::string text(prefix);
    text += '/';
    text += SegmentOf(platform);
    text += '/';
    text += SegmentOf(env);
    return text;
}

// No slash is put between the two parts, so the base address has to end with one. It is read
// afresh on each call, so a later SetCDNUrl affects addresses built from then on but not strings
// already returned.
std::string Url(std::string_view prefix, AppPlatform platform, AppEnvironment env) {
    return AssetsPackageInfo::CDNUrl() + Prefix(prefix, platform, env);
}

}  // namespace

std::string AssetsPackageInfo::CDNUrl() {
    std::lock_guard lock(mutex);
    // The copy is made while the lock is held, so the caller's string cannot change under a
    // concurrent SetCDNUrl.
    return cdnUrl;
}

void AssetsPackageInfo::SetCDNUrl(std::string url) {
    std::lock_guard lock(mutex);
    cdnUrl = std::move(url);
}

std::string AssetsPackageInfo::GetCDNPrefix(AppPlatform platform, AppEnvironment env) {
    return Prefix(CDNPrefix, platform, env);
}
std::string AssetsPackageInfo::GetGiftCDNPrefix(AppPlatform platform, AppEnvironment env) {
    return Prefix(GiftCDNPrefix, platform, env);
}
std::string AssetsPackageInfo::GetGardenCDPrefix(AppPlatform platform, AppEnvironment env) {
    return Prefix(GardenCDNPrefix, platform, env);
}
std::string AssetsPackageInfo::GetLiveCDPrefix(AppPlatform platform, AppEnvironment env) {
    return Prefix(LiveCDNPrefix, platform, env);
}
std::string AssetsPackageInfo::GetCommonCDPrefix(AppPlatform platform, AppEnvironment env) {
    return Prefix(CommonCDNPrefix, platform, env);
}
// Despite the constant's name, this path is "unity/assets/svga/v2", beside the gift directory and
// not inside it. The suit prefix below follows the same pattern.
std::string AssetsPackageInfo::GetSvgaCDPrefix(AppPlatform platform, AppEnvironment env) {
    return Prefix(GiftSvgaPrefix, platform, env);
}
std::string AssetsPackageInfo::GetSuitCDPrefix(AppPlatform platform, AppEnvironment env) {
    return Prefix(GiftSuitPrefix, platform, env);
}
std::string AssetsPackageInfo::GetActivityCDPrefix(AppPlatform platform, AppEnvironment env) {
    return Prefix(ActivityPrefix, platform, env);
}

// The address getters must use the same prefix constant as their counterparts above, or a
// package's prefix and address would point at different directories.
std::string AssetsPackageInfo::GetCDNUrl(AppPlatform platform, AppEnvironment env) {
    return Url(CDNPrefix, platform, env);
}
std::string AssetsPackageInfo::GetGiftCDNUrl(AppPlatform platform, AppEnvironment env) {
    return Url(GiftCDNPrefix, platform, env);
}
std::string AssetsPackageInfo::GetGardenCDNUrl(AppPlatform platform, AppEnvironment env) {
    return Url(GardenCDNPrefix, platform, env);
}
std::string AssetsPackageInfo::GetLiveCDNUrl(AppPlatform platform, AppEnvironment env) {
    return Url(LiveCDNPrefix, platform, env);
}
std::string AssetsPackageInfo::GetCommonCDNUrl(AppPlatform platform, AppEnvironment env) {
    return Url(CommonCDNPrefix, platform, env);
}
std::string AssetsPackageInfo::GetSvgaCDNUrl(AppPlatform platform, AppEnvironment env) {
    return Url(GiftSvgaPrefix, platform, env);
}
std::string AssetsPackageInfo::GetSuitCDNUrl(AppPlatform platform, AppEnvironment env) {
    return Url(GiftSuitPrefix, platform, env);
}
std::string AssetsPackageInfo::GetActivityCDNUrl(AppPlatform platform, AppEnvironment env) {
    return Url(ActivityPrefix, platform, env);
}

}  // namespace Ulvane
