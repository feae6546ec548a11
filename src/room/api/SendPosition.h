#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Where the sending avatar stands in a 3D gift scene, in the scene's local units.
struct SendPosition {
    float x = 0;
    float y = 0;
    float z = 0;
};
ULVANE_RECORD(SendPosition, x, y, z)

}  // namespace Ulvane
