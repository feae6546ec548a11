#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// One looping frame animation of a seat cell. Frame n (1 to `framecount`) is the image
// "{name}_{n}", at the address "Activity_{name}_{n}" of the activity package.
struct FrameModel {
    std::string name;
    int framecount = 0;
    int fps = 0;  // one loop lasts framecount / fps seconds
};
ULVANE_RECORD(FrameModel, name, framecount, fps)

}  // namespace Ulvane
