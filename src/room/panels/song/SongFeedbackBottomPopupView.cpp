/*
 * Builds the song wish sheet together with its form and destroys both together.
 */
#include "room/panels/song/SongFeedbackBottomPopupView.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

SongFeedbackBottomPopupView::SongFeedbackBottomPopupView() : BottomPopupView(SheetViews::SheetRoot(65)) {}

std::shared_ptr<SongFeedbackBottomPopupView> SongFeedbackBottomPopupView::Create(const SongSheetManagers& managers) {
    auto sheet = std::make_shared<SongFeedbackBottomPopupView>();
    // The form takes a weak pointer to the sheet, which exists only after make_shared has
    // returned, so the constructor cannot do this step.
    sheet->_songFeedbackViewController = std::make_shared<SongFeedbackViewController>(managers, sheet);
    sheet->PopupRootView()->AddSubView(sheet->_songFeedbackViewController->GetView());
    return sheet;
}

void SongFeedbackBottomPopupView::Destroy() {
    BottomPopupView::Destroy();
    // Null when the sheet was constructed without Create.
    if (_songFeedbackViewController) {
        _songFeedbackViewController->Destroy();
    }
}

}  // namespace Ulvane
