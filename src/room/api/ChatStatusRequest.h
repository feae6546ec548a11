#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/PrivateRoomInviteRequestBody.h"

#include <optional>
#include <string>

namespace Ulvane {

// Declared for the wire; the request sends `PrivateRoomInviteRequestBody`.
struct ChatStatusRequestBody {
    int room_id = 0;
};
ULVANE_RECORD(ChatStatusRequestBody, room_id)

struct ChatStatusResponseBody {
    bool is_chat = false;                // the user may apply for a guest seat now
    std::optional<std::string> message;  // why not
};
ULVANE_RECORD(ChatStatusResponseBody, is_chat, message)

class ChatStatusRequest : public BaseKaraokeAccountRequest {
public:
    explicit ChatStatusRequest(int room_id)
        : BaseKaraokeAccountRequest("karaoke/room/user/chat/status",
                                    {.body = PrivateRoomInviteRequestBody{.room_id = room_id}}) {}
};

}  // namespace Ulvane
