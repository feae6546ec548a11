#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

struct LiveRoomCreateRequestBody {
    std::string scene;
};
ULVANE_RECORD(LiveRoomCreateRequestBody, scene)

struct LiveRoomCreateResponse {
    int id = 0;
    std::string channel;  // the real-time channel
    std::string name;
    std::string icon;  // picture address
};
ULVANE_RECORD(LiveRoomCreateResponse, id, channel, name, icon)

// Opens a new live room owned by the signed-in user. Answer: LiveRoomCreateResponse.
class LiveRoomCreateRequest : public BaseKaraokeAccountRequest {
public:
    explicit LiveRoomCreateRequest(std::string scene)
        : BaseKaraokeAccountRequest("karaoke/room/create/live",
                                    {.body = LiveRoomCreateRequestBody{.scene = std::move(scene)}}) {}
};

}  // namespace Ulvane
