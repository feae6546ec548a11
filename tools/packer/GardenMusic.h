#pragma once
#include "FigureGenerator.h"

namespace Ulvane::Packer {

// The garden's background music, "Audio_garden_bg" of the garden package: a light plucked
// tune over soft chords, sixteen seconds that join end to start.
class GardenMusic {
public:
    static GeneratedEntry Generate();
};

}  // namespace Ulvane::Packer
