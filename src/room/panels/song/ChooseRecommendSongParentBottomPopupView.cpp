/*
 * Builds the recommended-song sheet around its controller's view and passes the sheet's
 * destruction on to that controller.
 */
#include "room/panels/song/ChooseRecommendSongParentBottomPopupView.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

ChooseRecommendSongParentBottomPopupView::ChooseRecommendSongParentBottomPopupView()
    : BottomPopupView(SheetViews::SheetRoot(75)) {}

std::shared_ptr<ChooseRecommendSongParentBottomPopupView> ChooseRecommendSongParentBottomPopupView::Create(
    const SongSheetManagers& managers) {
    auto sheet = std::make_shared<ChooseRecommendSongParentBottomPopupView>();
    // The controller keeps only a weak pointer to the sheet, which it uses to dismiss it; the
    // sheet's shared pointer to the controller therefore forms no cycle.
    sheet->_chooseRecommendSongParentViewController =
        std::make_shared<ChooseRecommendSongParentViewController>(managers, sheet);
    sheet->PopupRootView()->AddSubView(sheet->_chooseRecommendSongParentViewController->GetView());
    return sheet;
}

void ChooseRecommendSongParentBottomPopupView::Destroy() {
    BottomPopupView::Destroy();
    // A sheet constructed without `Create` has no controller to destroy.
    if (_chooseRecommendSongParentViewController) {
        _chooseRecommendSongParentViewController->Destroy();
    }
}

}  // namespace Ulvane
