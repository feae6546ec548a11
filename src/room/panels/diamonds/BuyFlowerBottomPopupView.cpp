/*
 * Builds the diamond purchase sheet around its controller and tears both down together. The sheet
 * owns the controller, which gets the sheet back only as a weak pointer, so neither keeps the
 * other alive.
 */
#include "room/panels/diamonds/BuyFlowerBottomPopupView.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

BuyFlowerBottomPopupView::BuyFlowerBottomPopupView() : BottomPopupView(SheetViews::SheetRoot(80)) {}

std::shared_ptr<BuyFlowerBottomPopupView> BuyFlowerBottomPopupView::Create(bool isGarden,
                                                                           std::weak_ptr<PaySuccessCallback> callback,
                                                                           std::shared_ptr<DiamondPayHost> host) {
    // The sheet must exist before the controller can be given it as parent, hence two steps.
    auto sheet = std::make_shared<BuyFlowerBottomPopupView>();
    sheet->_buyFlowerViewController =
        std::make_shared<BuyFlowerViewController>(isGarden, sheet, std::move(callback), std::move(host));
    sheet->PopupRootView()->AddSubView(sheet->_buyFlowerViewController->GetView());
    return sheet;
}

void BuyFlowerBottomPopupView::Destroy() {
    BottomPopupView::Destroy();
    // Empty when the sheet was constructed without `Create`.
    if (_buyFlowerViewController) {
        _buyFlowerViewController->Destroy();
    }
}

}  // namespace Ulvane
