#pragma once
#include "room/panels/song/SongListViewController.h"
#include "room/panels/song/SongSheetManagers.h"

#include <string_view>

namespace Ulvane {

// The live room's song sheet content (layout "layout_livebroadcast_song_list" of the live
// package): the karaoke room's song sheet with its choosing and queue tabs, plus an entry to
// the singer's sound settings ("tonetuning_icon", "tonetuning"). Main thread.
class LivebroadcastSongListViewController final : public SongListViewController {
public:
    static constexpr std::string_view Layout = "layout_livebroadcast_song_list";

    LivebroadcastSongListViewController(SongSheetManagers managers, SongListTabType tabType);

protected:
    void ViewDidLoad() override;

private:
    SongSheetManagers _managers;
};

}  // namespace Ulvane
