/*
 * Hosts the two-tab song screen in a popup sheet and passes the sheet's destruction on to it.
 */
#include "room/panels/song/SongListBottomPopupView.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

SongListBottomPopupView::SongListBottomPopupView(SongSheetManagers managers, SongListTabType tabType)
    : BottomPopupView(SheetViews::SheetRoot(65)),
      _songListViewController(std::make_shared<SongListViewController>(std::move(managers), tabType)) {
    PopupRootView()->AddSubView(_songListViewController->GetView());
}

void SongListBottomPopupView::Destroy() {
    BottomPopupView::Destroy();
    // Needs no null check, as the constructor creates the controller.
    _songListViewController->Destroy();
}

}  // namespace Ulvane
