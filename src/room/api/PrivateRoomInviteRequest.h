#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/PrivateRoomInviteRequestBody.h"

#include <string>

namespace Ulvane {

struct InviteResponse {
    std::string message;  // the invitation text, also handed to the host's share action
};
ULVANE_RECORD(InviteResponse, message)

class PrivateRoomInviteRequest : public BaseKaraokeAccountRequest {
public:
    explicit PrivateRoomInviteRequest(int room_id)
        : BaseKaraokeAccountRequest("karaoke/room/share/info",
                                    {.body = PrivateRoomInviteRequestBody{.room_id = room_id}}) {}
};

}  // namespace Ulvane
