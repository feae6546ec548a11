#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct JoinRoomImMessageRequestBody {
    int room_id = 0;  // the room whose group the user joined
};
ULVANE_RECORD(JoinRoomImMessageRequestBody, room_id)

// Tells the back end that the messaging login and group join of a room succeeded.
class JoinRoomImMessageRequest : public BaseKaraokeAccountRequest {
public:
    explicit JoinRoomImMessageRequest(int room_id)
        : BaseKaraokeAccountRequest("karaoke/room/join/im/success",
                                    {.body = JoinRoomImMessageRequestBody{.room_id = room_id}}) {}
};

}  // namespace Ulvane
