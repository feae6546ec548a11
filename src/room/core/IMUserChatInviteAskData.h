#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Data of "/chat/invite/ask": the owner invites the receiver to a guest seat.
struct IMUserChatInviteAskData {
    int seatIndex = 0;  // 0 to 7
};
ULVANE_RECORD(IMUserChatInviteAskData, seatIndex)

}  // namespace Ulvane
