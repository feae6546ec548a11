#pragma once
#include "room/core/ChatManager.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"

namespace Ulvane {

// What the room-user picker uses of its room's managers bundle, which outlives the sheet.
struct ChooseUserManagers {
    RoomInfoManager& roomInfoManager;
    ChatManager& chatManager;
    ImManager& imManager;
};

}  // namespace Ulvane
