#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/RoomCreateTokenRequestBody.h"

#include <string>

namespace Ulvane {

// The second connection of a lead singer, which publishes only the accompaniment. `token` is a
// secret: never logged.
struct TokenChorusResponse {
    std::string token;
    int user_id = 0;
};
ULVANE_RECORD(TokenChorusResponse, token, user_id)

// The chorus connection's token and user id. Answer: TokenChorusResponse.
class TokenChorusRequest : public BaseKaraokeAccountRequest {
public:
    explicit TokenChorusRequest(std::string channel)
        : BaseKaraokeAccountRequest("karaoke/room/token/chorus",
                                    {.body = RoomCreateTokenRequestBody{.channel = std::move(channel)}}) {}
};

}  // namespace Ulvane
