#pragma once
#include "foundation/AccountSettings.h"
#include "foundation/AppEnvironment.h"
#include "foundation/AssetsMode.h"
#include "foundation/BuildType.h"
#include "foundation/HostSettings.h"
#include "foundation/RoomSettings.h"
#include "foundation/SceneSettings.h"

#include <optional>
#include <string_view>

namespace Ulvane {

// What a stand-in host answers in place of the host app: environment, test account, base
// addresses, scene and room. The resource is JSON text whose members are named as the fields
// (enumerations by member name); a member left out keeps its default. Members share their
// types' names, so the types are spelt qualified here.
struct EnvironmentSettings {
    static constexpr std::string_view FileName = "EnvironmentSettings";
    static constexpr Ulvane::AppEnvironment DefaultEvnironment = Ulvane::AppEnvironment::Release;
    static constexpr Ulvane::BuildType DefaultBuildType = Ulvane::BuildType::Release;
    static constexpr Ulvane::AssetsMode DefaultAssetsMode = Ulvane::AssetsMode::Host;

    Ulvane::AppEnvironment Environment = DefaultEvnironment;
    Ulvane::BuildType BuildType = DefaultBuildType;
    Ulvane::AssetsMode AssetsMode = DefaultAssetsMode;
    Ulvane::AccountSettings AccountSettings;
    Ulvane::HostSettings HostSettings;
    Ulvane::SceneSettings SceneSettings;
    Ulvane::RoomSettings RoomSettings;

    // Throws ModelConvertExecption for malformed text or a member of the wrong type.
    static EnvironmentSettings FromText(std::string_view text);
    // The resource "EnvironmentSettings"; none when there is none.
    static std::optional<EnvironmentSettings> Load();
};

}  // namespace Ulvane
