/*
 * Builds the test account from a settings node, laying its fields over the defaults; a node that
 * `IsGiven` turns down leaves every default in place.
 */
#include "foundation/AccountSettings.h"

#include "foundation/SettingsResources.h"

namespace Ulvane {

AccountSettings AccountSettings::Read(const JsonNode& node) {
    AccountSettings settings;
    if (SettingsResources::IsGiven(node)) {
        SettingsResources::Read(node, "Id", settings.Id);
        SettingsResources::Read(node, "Token", settings.Token);
        SettingsResources::Read(node, "UserName", settings.UserName);
        SettingsResources::Read(node, "UserImage", settings.UserImage);
    }
    return settings;
}

}  // namespace Ulvane
