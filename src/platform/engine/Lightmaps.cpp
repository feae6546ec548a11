/*
 * Keeps one process-wide set of light maps and its mode, which the static methods read and replace
 * independently of each other.
 */
#include "platform/engine/Lightmaps.h"

#include "platform/render/Texture.h"

namespace Ulvane::Platform {
namespace {

struct State {
    std::vector<Lightmaps::Entry> entries;
    Lightmaps::Mode mode = Lightmaps::Mode::NonDirectional;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

const std::vector<Lightmaps::Entry>& Lightmaps::Current() {
    return Shared().entries;
}

// Replaces the whole list, so references to entries taken from `Current` earlier no longer hold.
void Lightmaps::Set(std::vector<Entry> entries) {
    Shared().entries = std::move(entries);
}

Lightmaps::Mode Lightmaps::GetMode() {
    return Shared().mode;
}

void Lightmaps::SetMode(Mode mode) {
    Shared().mode = mode;
}

}  // namespace Ulvane::Platform
