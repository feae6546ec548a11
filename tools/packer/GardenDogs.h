#pragma once
#include "FigureGenerator.h"

#include <vector>

namespace Ulvane::Packer {

// The garden's dogs for the garden package: "Models_dog_1" (golden) and "Models_dog_2" (grey),
// each a body with a head, a tail and four legs on nodes of their own, and the ten clips that
// the patrol plays ("golden_move_walk" swings the legs, "golden_dig_idle" scratches with the
// front paws, ...); and "Controllers_dog", one state per clip under the clip's own name, so that
// the patrol plays a clip by naming it. The clips pose every node they move in every clip, as
// switching clips blends nothing.
class GardenDogs {
public:
    static constexpr const char* Package = "GardenPackage";
    static constexpr const char* Controller = "Controllers_dog";
    // The patrol's clips in the order it first plays them.
    static const std::vector<const char*>& ClipNames();

    static std::vector<GeneratedEntry> Generate();
};

}  // namespace Ulvane::Packer
