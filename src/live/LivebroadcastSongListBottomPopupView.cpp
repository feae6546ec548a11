/*
 * Wraps the live song list in a bottom sheet: the constructors build the content controller and
 * put its view under the sheet's root, and `Destroy` takes both down.
 */
#include "live/LivebroadcastSongListBottomPopupView.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {
namespace {

constexpr float HeightPercent = 65;

// Narrows the room's bundle to the three managers the sheet needs, so the other constructor can
// work without a whole bundle.
SongSheetManagers SheetManagers(KaraokeManagers& managers) {
    return SongSheetManagers{.roomInfoManager = managers.GetRoomInfoManager(),
                             .songManager = managers.GetSongManager(),
                             .scene = managers.Scene()};
}

}  // namespace

LivebroadcastSongListBottomPopupView::LivebroadcastSongListBottomPopupView(KaraokeManagers& karaokeManagers,
                                                                           SongListTabType tabType)
    : LivebroadcastSongListBottomPopupView(SheetManagers(karaokeManagers), tabType) {}

LivebroadcastSongListBottomPopupView::LivebroadcastSongListBottomPopupView(SongSheetManagers managers,
                                                                           SongListTabType tabType)
    : BottomPopupView(SheetViews::SheetRoot(HeightPercent)),
      _songListViewController(std::make_shared<LivebroadcastSongListViewController>(std::move(managers), tabType)) {
    PopupRootView()->AddSubView(_songListViewController->GetView());
}

void LivebroadcastSongListBottomPopupView::Destroy() {
    // The sheet goes first and its content second; the content controller is held here and is not
    // ended by its own view leaving the sheet.
    BottomPopupView::Destroy();
    _songListViewController->Destroy();
}

}  // namespace Ulvane
