#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/ChatUser.h"

namespace Ulvane {

struct RoomUserChatListRequestQueries {
    int room_id = 0;
    int count = 0;  // seats to list; 8 for the guest seats
};
ULVANE_RECORD(RoomUserChatListRequestQueries, room_id, count)

struct RoomUserChatListResponse {
    List<ChatUser> list;  // in seat order
};
ULVANE_RECORD(RoomUserChatListResponse, list)

// The occupants of the guest seats. Answer: RoomUserChatListResponse.
class RoomUserChatListRequest : public BaseKaraokeAccountRequest {
public:
    RoomUserChatListRequest(int roomId, int count)
        : BaseKaraokeAccountRequest("karaoke/room/user/chatlist",
                                    {.queries = RoomUserChatListRequestQueries{.room_id = roomId, .count = count}}) {}
};

}  // namespace Ulvane
