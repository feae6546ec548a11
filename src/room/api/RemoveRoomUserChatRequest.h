#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

// Names no user: the back end acts on the sender.
struct RemoveRoomUserChatRequestBody {
    int room_id = 0;
};
ULVANE_RECORD(RemoveRoomUserChatRequestBody, room_id)

// Leaves the host seat while the owner is online. Answer: EmptyModel.
class RemoveRoomUserChatRequest : public BaseKaraokeAccountRequest {
public:
    explicit RemoveRoomUserChatRequest(int roomId)
        : BaseKaraokeAccountRequest("karaoke/room/user/removeRoomUserChat",
                                    {.body = RemoveRoomUserChatRequestBody{.room_id = roomId}}) {}
};

}  // namespace Ulvane
