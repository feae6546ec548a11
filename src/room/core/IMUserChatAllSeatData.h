#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/ChatUser.h"

namespace Ulvane {

// Data of "/chat/state/allstart": the eight guest seats in seat order, `Id` 0 for a free
// seat, with the partner-pair marks the sender added.
struct IMUserChatAllSeatData {
    List<ChatUser> userlist;
};
ULVANE_RECORD(IMUserChatAllSeatData, userlist)

}  // namespace Ulvane
