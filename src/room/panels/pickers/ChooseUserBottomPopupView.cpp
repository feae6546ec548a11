/*
 * Builds the picker sheet and ties its page to it in both directions. The sheet owns the page, and
 * the page gets a weak pointer back, so neither keeps the other alive in a cycle.
 */
#include "room/panels/pickers/ChooseUserBottomPopupView.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

ChooseUserBottomPopupView::ChooseUserBottomPopupView() : BottomPopupView(SheetViews::SheetRoot(50)) {}

std::shared_ptr<ChooseUserBottomPopupView> ChooseUserBottomPopupView::Create(
    ChooseUserManagers managers, ChooseUserType chooseUserType, int seatIndex,
    std::optional<ChoosenSongItem> choosenSongItem) {
    auto sheet = std::make_shared<ChooseUserBottomPopupView>();
    // The sheet must already be held by a shared pointer here, so the page cannot be made in the
    // sheet's constructor.
    sheet->_chooserUserViewController = std::make_shared<ChooserUserViewController>(managers, chooseUserType, seatIndex,
                                                                                    std::move(choosenSongItem), sheet);
    sheet->PopupRootView()->AddSubView(sheet->_chooserUserViewController->GetView());
    return sheet;
}

void ChooseUserBottomPopupView::Destroy() {
    BottomPopupView::Destroy();
    // Null when the sheet was constructed without `Create`.
    if (_chooserUserViewController) {
        _chooserUserViewController->Destroy();
    }
}

}  // namespace Ulvane
