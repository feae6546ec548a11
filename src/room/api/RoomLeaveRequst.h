#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct RoomLeaveRequestBody {
    int room_id = 0;
};
ULVANE_RECORD(RoomLeaveRequestBody, room_id)

// The signed-in user leaves the room. Answer: EmptyModel, unread.
class RoomLeaveRequst : public BaseKaraokeAccountRequest {
public:
    explicit RoomLeaveRequst(int roomId)
        : BaseKaraokeAccountRequest("karaoke/room/leave", {.body = RoomLeaveRequestBody{.room_id = roomId}}) {}
};

}  // namespace Ulvane
