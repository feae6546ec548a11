#pragma once
#include "live/LivebroadcastSongListViewController.h"
#include "room/screens/KaraokeManagers.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// The live room's song sheet, 65 % of the screen high with rounded top corners, opened on
// `tabType` by the live main screen's sing button. Dismissing destroys it with its screens.
// Made with `std::make_shared`; its opener holds it. The managers outlive it. Main thread.
class LivebroadcastSongListBottomPopupView : public BottomPopupView {
public:
    LivebroadcastSongListBottomPopupView(KaraokeManagers& karaokeManagers, SongListTabType tabType);
    LivebroadcastSongListBottomPopupView(SongSheetManagers managers, SongListTabType tabType);
    void Destroy() override;

    LivebroadcastSongListViewController& Controller() { return *_songListViewController; }

private:
    std::shared_ptr<LivebroadcastSongListViewController> _songListViewController;
};

}  // namespace Ulvane
