#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// "/room/force/leave" from the back end, and "live/room/leave" from a live room's owner: the
// text shown to whoever must leave.
struct RoomForceLeaveCmdData {
    std::string message;
};
ULVANE_RECORD(RoomForceLeaveCmdData, message)

}  // namespace Ulvane
