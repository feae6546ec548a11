#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// The room of a private-room invitation, renewal or chat-status request.
struct PrivateRoomInviteRequestBody {
    int room_id = 0;
};
ULVANE_RECORD(PrivateRoomInviteRequestBody, room_id)

}  // namespace Ulvane
