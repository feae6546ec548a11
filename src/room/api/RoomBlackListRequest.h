#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

struct RoomBlackListRequestBody {
    int owner_id = 0;
    int page = 0;  // from 1
};
ULVANE_RECORD(RoomBlackListRequestBody, owner_id, page)

// A user on an owner's black list. `canceled` turns true once taken off; required on the wire.
struct RoomBlackListUserModel {
    int id = 0;
    std::string name;
    std::string icon;
    bool canceled = false;
};
ULVANE_RECORD(RoomBlackListUserModel, id, name, icon, canceled)

struct RoomBlackListResponse {
    List<RoomBlackListUserModel> list;  // empty: no further pages
};
ULVANE_RECORD(RoomBlackListResponse, list)

// One page of a room owner's black list. Answer: RoomBlackListResponse.
class RoomBlackListRequest : public BaseKaraokeAccountRequest {
public:
    RoomBlackListRequest(int owner_id, int page)
        : BaseKaraokeAccountRequest("karaoke/room/blacklist",
                                    {.body = RoomBlackListRequestBody{.owner_id = owner_id, .page = page}}) {}
};

}  // namespace Ulvane
