#pragma once
#include "desktop/DriverTarget.h"

#include <vector>

namespace Ulvane {

// The seat-game chairs of the running 3D room as drawn: read from the scenery's objects, not
// from any game state, so that a test sees what a user would. Empty without a room. Main thread.
std::vector<ChairShown> ShownChairs();

}  // namespace Ulvane
