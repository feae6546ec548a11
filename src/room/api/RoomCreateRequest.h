#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

struct RoomCreateRequestBody {
    std::string scene;             // a room scene: "Default", "ChatRoom" or a themed room's
    std::optional<int> room_type;  // null when none is given
};
ULVANE_RECORD(RoomCreateRequestBody, scene, room_type)

struct RoomCreateResponse {
    int id = 0;
};
ULVANE_RECORD(RoomCreateResponse, id)

// Opens a new karaoke room owned by the signed-in user. Answer: RoomCreateResponse.
class RoomCreateRequest : public BaseKaraokeAccountRequest {
public:
    RoomCreateRequest(std::string scene, std::optional<int> room_type)
        : BaseKaraokeAccountRequest("karaoke/room/create", {.body = RoomCreateRequestBody{.scene = std::move(scene),
                                                                                          .room_type = room_type}}) {}
};

}  // namespace Ulvane
