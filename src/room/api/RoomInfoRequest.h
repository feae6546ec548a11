#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct RoomInfoRequestBody {
    int room_id = 0;
};
ULVANE_RECORD(RoomInfoRequestBody, room_id)

// What the room record does not carry.
struct RoomInfoResponse {
    int black_user_amount = 0;  // users on the room's black list
};
ULVANE_RECORD(RoomInfoResponse, black_user_amount)

class RoomInfoRequest : public BaseKaraokeAccountRequest {
public:
    explicit RoomInfoRequest(int roomId)
        : BaseKaraokeAccountRequest("karaoke/room/getInfo", {.body = RoomInfoRequestBody{.room_id = roomId}}) {}
};

}  // namespace Ulvane
