/*
 * Hosts the receiver screen in a sheet and passes the picked name on to the opener. The screen
 * reaches the sheet only through the callback interface, held weakly, so the two don't keep each
 * other alive.
 */
#include "room/panels/pickers/ChooseReceiverBottomPopupView.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

ChooseReceiverBottomPopupView::ChooseReceiverBottomPopupView()
    : BottomPopupView(SheetViews::SheetRoot(HeightPercent)) {}

// The screen is made here and not in the constructor, because it needs a shared pointer to the
// finished sheet.
std::shared_ptr<ChooseReceiverBottomPopupView> ChooseReceiverBottomPopupView::Create(
    const RoomInfoManager& roomInfoManager, ChooseName chooseName) {
    auto sheet = std::make_shared<ChooseReceiverBottomPopupView>();
    sheet->_chooseNameCallback = std::move(chooseName);
    sheet->_chooserUserViewController = std::make_shared<ChooseReceiverViewController>(
        roomInfoManager, std::static_pointer_cast<BChooseReceiverViewCallback>(sheet));
    sheet->PopupRootView()->AddSubView(sheet->_chooserUserViewController->GetView());
    return sheet;
}

void ChooseReceiverBottomPopupView::ClosePopupView(const std::string& parm) {
    if (IsDismissing()) {
        return;  // one choice per sheet
    }
    if (const auto chosen = _chooseNameCallback) {
        chosen(parm);
    }
    Dismiss();
}

void ChooseReceiverBottomPopupView::Destroy() {
    // Taken out first, so a repeated call finds null and destroys the screen once. `Controller`
    // must not be used after this.
    auto controller = std::exchange(_chooserUserViewController, nullptr);
    BottomPopupView::Destroy();
    if (controller) {
        controller->Destroy();
    }
}

}  // namespace Ulvane
