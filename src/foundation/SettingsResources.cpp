/*
 * Holds the one installed lookup behind a mutex and forwards each search by name to it.
 */
#include "foundation/SettingsResources.h"

#include <mutex>

namespace Ulvane {
namespace {

std::mutex mutex;
SettingsResources::Lookup installed;

}  // namespace

void SettingsResources::SetLookup(Lookup lookup) {
    std::lock_guard lock(mutex);
    installed = std::move(lookup);
}

std::optional<std::string> SettingsResources::Find(std::string_view name) {
    Lookup lookup;
    {
        std::lock_guard lock(mutex);
        // Copied under the lock and called outside it, so a lookup that itself calls `Find` does
        // not deadlock.
        lookup = installed;
    }
    if (!lookup) {
        return std::nullopt;
    }
    return lookup(name);
}

}  // namespace Ulvane
