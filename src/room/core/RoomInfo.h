#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/core/SceneInfo.h"

namespace Ulvane {

// The scene catalogue "Config_room_info": every scene, in file order. Not the room record.
struct RoomInfo {
    List<SceneInfo> scenes;
};
ULVANE_RECORD(RoomInfo, scenes)

}  // namespace Ulvane
