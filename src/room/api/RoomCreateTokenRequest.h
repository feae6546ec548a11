#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/RoomCreateTokenRequestBody.h"

#include <string>

namespace Ulvane {

// Admits the signed-in user to the channel; asked again when the channel warns of its end.
// A secret: never logged.
struct RoomCreateTokenResponse {
    std::string token;
};
ULVANE_RECORD(RoomCreateTokenResponse, token)

// The token for a room's real-time channel. Answer: RoomCreateTokenResponse.
class RoomCreateTokenRequest : public BaseKaraokeAccountRequest {
public:
    explicit RoomCreateTokenRequest(std::string channel)
        : BaseKaraokeAccountRequest("karaoke/room/token/create",
                                    {.body = RoomCreateTokenRequestBody{.channel = std::move(channel)}}) {}
};

}  // namespace Ulvane
