#pragma once
#include "room/music/screens/SongStageViewController.h"

namespace Ulvane {

// The song stage of the chat-mode room: no song name, queue button or sound settings, and the
// queue count left as the layout gives it. Made with `std::make_shared`.
class SongChatViewController final : public SongStageViewController {
public:
    static constexpr const char* Layout = "layout_chat_song_view_controller";

    SongChatViewController(SongStageRoom room, std::weak_ptr<GameModeCallback> callback);
    SongChatViewController(const SongStageManagers& managers, std::weak_ptr<GameModeCallback> callback);
};

}  // namespace Ulvane
