/*
 * Turns the named settings resource into a scene choice: `Load` finds and parses the text, then
 * `Read` lays it over the default.
 */
#include "foundation/SceneSettings.h"

#include "foundation/SettingsResources.h"

namespace Ulvane {

SceneSettings SceneSettings::Read(const JsonNode& node) {
    SceneSettings settings;
    if (SettingsResources::IsGiven(node)) {
        SettingsResources::Read(node, "Scene", settings.Scene);
    }
    return settings;
}

std::optional<SceneSettings> SceneSettings::Load() {
    const auto text = SettingsResources::Find(FileName);
    // A resource without "Scene" still gives a value, Karaoke; only an absent resource gives none.
    if (!text) {
        return std::nullopt;
    }
    const auto json = Json::Parse(*text);
    return Read(json.Root());
}

}  // namespace Ulvane
