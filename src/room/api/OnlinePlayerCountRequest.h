#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/ChoosenSongListRequestBody.h"

namespace Ulvane {

struct OnlinePlayerResponse {
    int online = 0;  // users in the room
};
ULVANE_RECORD(OnlinePlayerResponse, online)

// The queue request's body with type 1, whatever type the queue uses.
class OnlinePlayerCountRequest : public BaseKaraokeAccountRequest {
public:
    explicit OnlinePlayerCountRequest(int roomId)
        : BaseKaraokeAccountRequest("karaoke/room/user/online",
                                    {.body = ChoosenSongListRequestBody{.room_id = roomId, .type = 1}}) {}
};

}  // namespace Ulvane
