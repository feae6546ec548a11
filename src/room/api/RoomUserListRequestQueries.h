#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// The room of a user list: a query for the room's users, a body for the live room's receivers.
struct RoomUserListRequestQueries {
    int room_id = 0;
};
ULVANE_RECORD(RoomUserListRequestQueries, room_id)

}  // namespace Ulvane
