#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Data of "room/gamemode/operate": one seat-game move.
struct RoomGameOperate {
    int userId = 0;   // the member the move is about
    int mode = 0;     // a GameMode value
    int operate = 0;  // the move, by mode
};
ULVANE_RECORD(RoomGameOperate, userId, mode, operate)

}  // namespace Ulvane
