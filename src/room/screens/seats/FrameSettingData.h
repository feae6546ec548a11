#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// One CP frame animation: the grades that use it and, per sex index of the partner (0, 1),
// its picture count and speed. Picture k is "{name}{sex}_{k}" of the SVGA package's "Svga" word.
struct FrameSettingData {
    List<int> level;
    std::string name;
    List<int> fps;
    List<int> frames;
    int scale = 100;  // size of the frame surface in percent
};
ULVANE_RECORD(FrameSettingData, level, name, fps, frames, scale)

}  // namespace Ulvane
