#pragma once
#include "room/music/stage/SongStageRoom.h"

#include <memory>

namespace Ulvane {

class ChatManager;
class RtcManager;

// The room's managers that a song stage screen is made from: those of the main screen's
// bundle, which outlive the screen. Main thread only.
struct SongStageManagers {
    RoomInfoManager& roomInfoManager;
    SongManager& songManager;
    ImManager& imManager;
    RtcManager& rtcManager;
    ChatManager& chatManager;
    std::weak_ptr<RoomScene> scene;
    // The singers on the 3D stage, kept by the screen; none skips the cues.
    std::shared_ptr<ISongStage> stage;
    // The room scene's layer for gift movies addressed to the singer; none leaves them unshown.
    std::function<void(const std::shared_ptr<Platform::Element>&)> receiverGiftLayer;

    // The song stage's room over these managers: the channel manager's channel, alerts and
    // toasts in the current window, the room's gift list and the installed song sheets.
    SongStageRoom MakeRoom() const;
};

}  // namespace Ulvane
