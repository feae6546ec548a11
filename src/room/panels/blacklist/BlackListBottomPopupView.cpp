/*
 * Builds the sheet around its view controller and tears both down together.
 */
#include "room/panels/blacklist/BlackListBottomPopupView.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

BlackListBottomPopupView::BlackListBottomPopupView() : BottomPopupView(SheetViews::SheetRoot(HeightPercent)) {}

std::shared_ptr<BlackListBottomPopupView> BlackListBottomPopupView::Create(const RoomInfoManager& roomInfoManager) {
    auto sheet = std::make_shared<BlackListBottomPopupView>();
    // The sheet must exist first, as the controller receives it as a weak pointer, which avoids an
    // ownership cycle.
    sheet->_blackListViewController = std::make_shared<BlackListViewController>(roomInfoManager, sheet);
    sheet->PopupRootView()->AddSubView(sheet->_blackListViewController->GetView());
    return sheet;
}

void BlackListBottomPopupView::Destroy() {
    // Emptied first, so a repeated call finds no controller; Controller() must not be used
    // afterwards.
    auto controller = std::exchange(_blackListViewController, nullptr);
    BottomPopupView::Destroy();
    if (controller) {
        controller->Destroy();
    }
}

}  // namespace Ulvane
