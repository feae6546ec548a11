/*
 * Sets up the song stage in chat mode with a layout of its own. The constructor that takes
 * managers builds the room from them, delegates to the other one and then passes the stage to
 * `KeepStage`.
 */
#include "room/music/screens/SongChatViewController.h"

#include "room/music/screens/SongStageManagers.h"

namespace Ulvane {

SongChatViewController::SongChatViewController(SongStageRoom room, std::weak_ptr<GameModeCallback> callback)
    : SongStageViewController(std::move(room), std::move(callback), true) {
    SetContentView(Layout);
}

SongChatViewController::SongChatViewController(const SongStageManagers& managers,
                                               std::weak_ptr<GameModeCallback> callback)
    : SongChatViewController(managers.MakeRoom(), std::move(callback)) {
    KeepStage(managers.stage);
}

}  // namespace Ulvane
