#pragma once
#include "host/GetRoomInfoResult.h"
#include "host/JoinRoomResponse.h"

namespace Ulvane {

// The room description that the phone app hands the module after it joined a room: the join
// answer's members under the description's names, every text present ("" where the answer
// has none), `code` the one the room was entered with.
GetRoomInfoResult DescribeJoinedRoom(const JoinRoomResponse& joined, int code);

}  // namespace Ulvane
