/*
 * Builds the audio popup in two steps, first the sheet and then the controller whose view fills
 * it, and takes both down together.
 */
#include "room/panels/song/AudioEffectBottomPopupView.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

AudioEffectBottomPopupView::AudioEffectBottomPopupView() : BottomPopupView(SheetViews::SheetRoot(0, Height)) {}

std::shared_ptr<AudioEffectBottomPopupView> AudioEffectBottomPopupView::Create(const SongSheetManagers& managers) {
    auto sheet = std::make_shared<AudioEffectBottomPopupView>();
    // The controller receives the sheet as a weak pointer, so a shared pointer to the sheet must
    // exist first; the constructor could not do this.
    sheet->_audioEffectViewController = std::make_shared<AudioEffectViewController>(managers, sheet);
    sheet->PopupRootView()->AddSubView(sheet->_audioEffectViewController->GetView());
    return sheet;
}

void AudioEffectBottomPopupView::Destroy() {
    BottomPopupView::Destroy();
    // The controller is null when the sheet was constructed without `Create`.
    if (_audioEffectViewController) {
        _audioEffectViewController->Destroy();
    }
}

}  // namespace Ulvane
