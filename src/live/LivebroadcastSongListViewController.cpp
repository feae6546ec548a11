/*
 * Adds to the shared song list a way into the sound settings, which open as a further bottom
 * sheet.
 */
#include "live/LivebroadcastSongListViewController.h"

#include "room/panels/song/AudioEffectBottomPopupView.h"
#include "room/panels/song/SheetViews.h"

namespace Ulvane {

// `managers` is copied to the base and again into `_managers`, which later taps need to build the
// sheet.
LivebroadcastSongListViewController::LivebroadcastSongListViewController(SongSheetManagers managers,
                                                                         SongListTabType tabType)
    : SongListViewController(managers, tabType, std::string(Layout), "Live"), _managers(managers) {}

void LivebroadcastSongListViewController::ViewDidLoad() {
    SongListViewController::ViewDidLoad();
    // Both names open the same sheet; one that the layout lacks is skipped.
    for (const char* name : {"tonetuning_icon", "tonetuning"}) {
        if (auto entry = GetView().FindViewByName<View>(name)) {
            SheetViews::OnTap(*entry, [this] { ShowBottomPopupView(AudioEffectBottomPopupView::Create(_managers)); });
        }
    }
}

}  // namespace Ulvane
