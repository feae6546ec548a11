#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/GetVisibleCharactersResponseUser.h"

namespace Ulvane {

struct PrivateRoomUserListRequestBody {
    int room_id = 0;
};
ULVANE_RECORD(PrivateRoomUserListRequestBody, room_id)

struct GetPrivateRoomUserListResponse {
    List<GetVisibleCharactersResponseUser> users;  // one per seat, in seat order
};
ULVANE_RECORD(GetPrivateRoomUserListResponse, users)

class PrivateRoomUserListRequest : public BaseKaraokeAccountRequest {
public:
    explicit PrivateRoomUserListRequest(int room_id)
        : BaseKaraokeAccountRequest("karaoke/room/user/character/list",
                                    {.body = PrivateRoomUserListRequestBody{.room_id = room_id}}) {}
};

}  // namespace Ulvane
