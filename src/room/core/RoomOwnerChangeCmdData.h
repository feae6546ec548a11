#pragma once
#include "foundation/Model.h"
#include "room/core/RoomOwnerChangeUserData.h"

namespace Ulvane {

// "/room/owner/change": who hosts now. With `owner_online` the owner does, else the proxy owner.
struct RoomOwnerChangeCmdData {
    RoomOwnerChangeUserData owner;
    bool owner_online = false;
    RoomOwnerChangeUserData proxy_owner;
};
ULVANE_RECORD(RoomOwnerChangeCmdData, owner, owner_online, proxy_owner)

}  // namespace Ulvane
