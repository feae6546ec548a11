#pragma once
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RoomScene.h"
#include "room/core/RtcManager.h"

#include <memory>

namespace Ulvane {

// What the room settings sheet uses of its room's managers bundle, which outlives the sheet.
// `karaokeScene` is the 3D room's scene (seats, games, singing flag); the live room passes
// none, and closing then skips the game steps.
struct RoomSettingManagers {
    RoomInfoManager& roomInfoManager;
    ImManager& imManager;
    RtcManager* rtcManager = nullptr;  // its temporary recording is dropped on leaving; may be null
    std::weak_ptr<RoomScene> karaokeScene;
};

}  // namespace Ulvane
