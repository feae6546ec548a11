#pragma once
#include "room/api/GiftItem.h"
#include "room/core/ChatManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RoomScene.h"
#include "room/core/SongManager.h"
#include "room/panels/gift/GiftPanelQueue.h"

#include <memory>

namespace Ulvane {

// What the gift sheet uses of its room. The bundle outlives the sheet; a request still running
// after the sheet has closed keeps only copies and weak links.
struct GiftPanelManagers {
    RoomInfoManager& roomInfoManager;
    SongManager& songManager;
    ChatManager& chatManager;
    std::weak_ptr<GiftPanelQueue> giftQueue;  // none: nothing received, nothing waits
    std::weak_ptr<RoomScene> scene;           // keeps the room's gift list between sheets
    Gift3DLookup catalogue;                   // empty: the loaded gift catalogue
};

}  // namespace Ulvane
