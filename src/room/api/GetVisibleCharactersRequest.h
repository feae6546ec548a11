/*
 * Asks for the outfits of several users of one room in a single call: the room and the account ids
 * travel as the body, and the answer is a list of user records.
 */
#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/GetVisibleCharactersResponseUser.h"

#include <utility>

namespace Ulvane {

struct GetVisibleCharactersRequestBody {
    int room_id = 0;
    List<int> users;  // account ids whose outfits are wanted
};
ULVANE_RECORD(GetVisibleCharactersRequestBody, room_id, users)

struct GetVisibleCharactersResponse {
    // Each entry names its user by `user_id`; `character` and `character_icon` may be absent, so
    // test them before reading.
    List<GetVisibleCharactersResponseUser> users;
};
ULVANE_RECORD(GetVisibleCharactersResponse, users)

class GetVisibleCharactersRequest : public BaseKaraokeRequireAccountRequest {
public:
    GetVisibleCharactersRequest(int roomId, List<int> users)
        : BaseKaraokeRequireAccountRequest(
              "karaoke/room/user/visible",
              {.body = GetVisibleCharactersRequestBody{.room_id = roomId, .users = std::move(users)}}) {}
};

}  // namespace Ulvane
