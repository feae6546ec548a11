/*
 * Overlays configured addresses on `defaults`, which is taken by value, so the caller's own copy
 * stays as it was.
 */
#include "foundation/Hosts.h"

#include "foundation/SettingsResources.h"

namespace Ulvane {

Hosts Hosts::Read(const JsonNode& node, Hosts defaults) {
    if (SettingsResources::IsGiven(node)) {
        SettingsResources::Read(node, "DevHost", defaults.DevHost);
        SettingsResources::Read(node, "TestHost", defaults.TestHost);
        SettingsResources::Read(node, "OnlineHost", defaults.OnlineHost);
    }
    return defaults;
}

}  // namespace Ulvane
