#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct RoomBlackListDeleteRequestBody {
    int owner_id = 0;
    int user_id = 0;
};
ULVANE_RECORD(RoomBlackListDeleteRequestBody, owner_id, user_id)

// Takes a user off a room owner's black list. Answer: EmptyModel.
class RoomBlackListDeleteRequest : public BaseKaraokeAccountRequest {
public:
    RoomBlackListDeleteRequest(int owner_id, int user_id)
        : BaseKaraokeAccountRequest("karaoke/room/blacklist/delete", {.body = RoomBlackListDeleteRequestBody{
                                                                          .owner_id = owner_id, .user_id = user_id}}) {}
};

}  // namespace Ulvane
