#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/RoomUserListRequestQueries.h"

#include <string>

namespace Ulvane {

// A user of a live room who can receive gifts; unlike a room user, `gender` is required.
struct LiveChatUserItem {
    int id = 0;
    std::string name;
    std::string icon;
    int follow_state = 0;  // a FollowState value
    int gender = 0;
};
ULVANE_RECORD(LiveChatUserItem, id, name, icon, follow_state, gender)

struct LiveChatUserResponse {
    List<LiveChatUserItem> list;
};
ULVANE_RECORD(LiveChatUserResponse, list)

// The users of a live room who can receive gifts; the room travels as the body. Answer:
// LiveChatUserResponse.
class LiveRoomUserChatListRequest : public BaseKaraokeAccountRequest {
public:
    explicit LiveRoomUserChatListRequest(int roomId)
        : BaseKaraokeAccountRequest("karaoke/room/live/acceptGiftList",
                                    {.body = RoomUserListRequestQueries{.room_id = roomId}}) {}
};

}  // namespace Ulvane
