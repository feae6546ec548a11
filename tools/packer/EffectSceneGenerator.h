#pragma once
#include "FigureGenerator.h"

#include <vector>

namespace Ulvane::Packer {

// Makes the scenes of gifts and entrances into the default package: the 3D gift room with its
// two avatar slots, camera and effects; its two pieces of furniture; the entrance object with
// its eight cars, door man, car slots and camera; the camera flights of both as one model with
// a controller per flight; the entering avatars' controllers, whose clip ends in the event
// that closes the entrance; and the entrance video "welcome.mp4".
class EffectSceneGenerator {
public:
    static constexpr int CarCount = 8;
    static constexpr int CarFlightCount = 5;
    static constexpr int GiftFlightCount = 5;
    // The slot type of the car slots: its controller entry is the entering avatar's.
    static constexpr int CarSlotType = 6;

    // Entries of this package are the entrance videos, written as files under
    // <out>/`EntranceVideoFolder` (which the sandbox serves) rather than into a package.
    static constexpr const char* EntranceVideoPackage = "EntranceVideos";
    static constexpr const char* EntranceVideoFolder = "unity/assets/rc";

    static std::vector<GeneratedEntry> Generate();
};

}  // namespace Ulvane::Packer
