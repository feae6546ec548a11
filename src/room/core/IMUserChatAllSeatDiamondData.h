#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/core/FirstUserData.h"
#include "room/core/UserDiamondData.h"

namespace Ulvane {

// Data of "/room/chat/diamond/change", from the back end: diamonds per seat.
struct IMUserChatAllSeatDiamondData {
    List<UserDiamondData> list;  // entry i is guest seat i; an entry of the owner's id is the host seat
    FirstUserData first;         // `id` 0 hides it
};
ULVANE_RECORD(IMUserChatAllSeatDiamondData, list, first)

}  // namespace Ulvane
