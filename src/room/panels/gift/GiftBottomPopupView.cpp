/*
 * Builds the gift sheet in two steps, because its controller is given a pointer to the finished
 * sheet, and destroys the controller along with the sheet.
 */
#include "room/panels/gift/GiftBottomPopupView.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

GiftBottomPopupView::GiftBottomPopupView() : BottomPopupView(SheetViews::SheetRoot(75)) {}

std::shared_ptr<GiftBottomPopupView> GiftBottomPopupView::Create(const GiftPanelManagers& managers,
                                                                 std::weak_ptr<BoughtFlowerCallback> callback) {
    auto sheet = std::make_shared<GiftBottomPopupView>();
    sheet->_giftViewController = std::make_shared<GiftViewController>(managers, sheet, std::move(callback));
    sheet->PopupRootView()->AddSubView(sheet->_giftViewController->GetView());
    return sheet;
}

void GiftBottomPopupView::Destroy() {
    BottomPopupView::Destroy();
    // The controller is empty until `Create` sets it, so a sheet built directly can still be
    // destroyed.
    if (_giftViewController) {
        _giftViewController->Destroy();
    }
}

}  // namespace Ulvane
