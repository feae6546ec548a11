#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/GiftSendCmdDataUser.h"
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/RoomUserListRequestQueries.h"

#include <optional>
#include <string>

namespace Ulvane {

// A user in a room. `follow_state` (a FollowState value) is required on the wire and changed
// in place after a follow.
struct RoomUserItem {
    int id = 0;
    std::string name;
    std::string icon;
    std::optional<int> gender;
    std::optional<GiftSendCmdDataUser> cp_info;  // the user's partner
    int follow_state = 0;
};
ULVANE_RECORD(RoomUserItem, id, name, icon, gender, cp_info, follow_state)

struct RoomUserListResponse {
    List<RoomUserItem> list;
};
ULVANE_RECORD(RoomUserListResponse, list)

// Everybody in a room. Answer: RoomUserListResponse.
class RoomUserListRequest : public BaseKaraokeAccountRequest {
public:
    explicit RoomUserListRequest(int roomId)
        : BaseKaraokeAccountRequest("karaoke/room/user/list",
                                    {.queries = RoomUserListRequestQueries{.room_id = roomId}}) {}
};

}  // namespace Ulvane
