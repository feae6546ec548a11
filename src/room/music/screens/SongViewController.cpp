/*
 * Sets up the 3D room's song stage over the shared controller: the managers constructor delegates
 * to the room one, which picks the layout, then keeps the stage alive.
 */
#include "room/music/screens/SongViewController.h"

#include "room/music/screens/SongStageManagers.h"

namespace Ulvane {

SongViewController::SongViewController(SongStageRoom room, std::weak_ptr<GameModeCallback> callback)
    : SongStageViewController(std::move(room), std::move(callback), false) {
    SetContentView(Layout);
}

SongViewController::SongViewController(const SongStageManagers& managers, std::weak_ptr<GameModeCallback> callback)
    : SongViewController(managers.MakeRoom(), std::move(callback)) {
    KeepStage(managers.stage);
}

}  // namespace Ulvane
