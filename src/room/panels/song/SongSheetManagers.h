#pragma once
#include "room/core/RoomInfoManager.h"
#include "room/core/RoomScene.h"
#include "room/core/SongManager.h"

#include <memory>

namespace Ulvane {

// What the song sheets use of their room's managers bundle. The bundle outlives every sheet it
// opens, so the references hold while a sheet is shown; work that goes on after its sheet has
// closed (a request in flight) copies what it needs and reaches the scene weakly.
struct SongSheetManagers {
    RoomInfoManager& roomInfoManager;
    SongManager& songManager;
    std::weak_ptr<RoomScene> scene;  // keeps the first page of each song tab
};

}  // namespace Ulvane
