/*
 * Reads the sample room member by member over the struct's defaults, so a null or missing node
 * gives index 1, code 0 and createRoom false.
 */
#include "foundation/RoomSettings.h"

#include "foundation/SettingsResources.h"

namespace Ulvane {

RoomSettings RoomSettings::Read(const JsonNode& node) {
    RoomSettings settings;
    if (SettingsResources::IsGiven(node)) {
        SettingsResources::Read(node, "index", settings.index);
        SettingsResources::Read(node, "code", settings.code);
        SettingsResources::Read(node, "createRoom", settings.createRoom);
    }
    return settings;
}

}  // namespace Ulvane
