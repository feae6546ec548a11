#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

// Names no user: the sender takes the host seat.
struct RoomOwnerReplaceRequestBody {
    int room_id = 0;
};
ULVANE_RECORD(RoomOwnerReplaceRequestBody, room_id)

// Takes over the host seat from the proxy host while the owner is offline. Answer: EmptyModel.
class RoomOwnerReplaceRequest : public BaseKaraokeAccountRequest {
public:
    explicit RoomOwnerReplaceRequest(int roomId)
        : BaseKaraokeAccountRequest("karaoke/room/owner/replace",
                                    {.body = RoomOwnerReplaceRequestBody{.room_id = roomId}}) {}
};

}  // namespace Ulvane
