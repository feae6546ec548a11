#pragma once
#include "room/music/screens/SongStageViewController.h"

namespace Ulvane {

// The song stage of the 3D room: song name, queue button and count, sound settings; in the
// recording room (type 6) no choosing, queue or skipping. Made with `std::make_shared`.
class SongViewController final : public SongStageViewController {
public:
    static constexpr const char* Layout = "layout_song_view_controller";

    SongViewController(SongStageRoom room, std::weak_ptr<GameModeCallback> callback);
    SongViewController(const SongStageManagers& managers, std::weak_ptr<GameModeCallback> callback);
};

}  // namespace Ulvane
