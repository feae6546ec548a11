/*
 * Parses the settings text over a defaults-filled object, so a root that does not count as given
 * leaves the default class name standing.
 */
#include "foundation/ApplicationSettings.h"

#include "foundation/SettingsResources.h"

namespace Ulvane {

ApplicationSettings ApplicationSettings::Read(std::string_view text) {
    ApplicationSettings settings;
    const auto json = Json::Parse(text);
    const auto root = json.Root();
    if (SettingsResources::IsGiven(root)) {
        SettingsResources::Read(root, "AppClassName", settings.AppClassName);
    }
    return settings;
}

}  // namespace Ulvane
