/*
 * Turns the JSON text of the environment settings into one record, with top-level values read by
 * name and each nested section handed to its own type. `Load` finds the text among the settings
 * resources and passes it to `FromText`.
 */
#include "foundation/EnvironmentSettings.h"

#include "foundation/SettingsResources.h"

namespace Ulvane {

EnvironmentSettings EnvironmentSettings::FromText(std::string_view text) {
    const auto json = Json::Parse(text);
    const auto root = json.Root();
    EnvironmentSettings settings;
    // Without a usable root the defaults are returned as they are.
    if (!SettingsResources::IsGiven(root)) {
        return settings;
    }
    SettingsResources::Read(root, "Environment", settings.Environment);
    SettingsResources::Read(root, "BuildType", settings.BuildType);
    SettingsResources::Read(root, "AssetsMode", settings.AssetsMode);
    settings.AccountSettings = AccountSettings::Read(root.Member("AccountSettings"));
    settings.HostSettings = HostSettings::Read(root.Member("HostSettings"));
    settings.SceneSettings = SceneSettings::Read(root.Member("SceneSettings"));
    settings.RoomSettings = RoomSettings::Read(root.Member("RoomSettings"));
    return settings;
}

std::optional<EnvironmentSettings> EnvironmentSettings::Load() {
    const auto text = SettingsResources::Find(FileName);
    // None means the resource was not found, which callers can tell apart from a text that leaves
    // everything at its defaults.
    if (!text) {
        return std::nullopt;
    }
    return FromText(*text);
}

}  // namespace Ulvane
