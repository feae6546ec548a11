#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct ForceUserLeaveRequestBody {
    int room_id = 0;
    int user_id = 0;  // who is put out
};
ULVANE_RECORD(ForceUserLeaveRequestBody, room_id, user_id)

// Puts a user out of the room. Answer: EmptyModel.
class ForceUserLeaveRequest : public BaseKaraokeAccountRequest {
public:
    ForceUserLeaveRequest(int roomId, int userId)
        : BaseKaraokeAccountRequest("karaoke/room/user/leave",
                                    {.body = ForceUserLeaveRequestBody{.room_id = roomId, .user_id = userId}}) {}
};

}  // namespace Ulvane
