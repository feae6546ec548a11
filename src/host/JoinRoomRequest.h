#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <optional>

namespace Ulvane {

// `code` is the room's entry code: a secret, never logged.
struct JoinRoomRequestBody {
    int room_id = 0;
    std::optional<int> code;  // null when none is given
};
ULVANE_RECORD(JoinRoomRequestBody, room_id, code)

// Enters a room. Answer: JoinRoomResponse.
class JoinRoomRequest : public BaseKaraokeAccountRequest {
public:
    JoinRoomRequest(int roomId, std::optional<int> code)
        : BaseKaraokeAccountRequest("karaoke/room/join/v2",
                                    {.body = JoinRoomRequestBody{.room_id = roomId, .code = code}}) {}
};

}  // namespace Ulvane
