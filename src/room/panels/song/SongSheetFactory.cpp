/*
 * Builds a new sheet on each call and returns it as a BottomPopupView. The factory keeps no
 * pointer to it.
 */
#include "room/panels/song/SongSheetFactory.h"

#include "room/panels/song/AudioEffectBottomPopupView.h"
#include "room/panels/song/ChooseRecommendSongParentBottomPopupView.h"
#include "room/panels/song/SongFeedbackBottomPopupView.h"
#include "room/panels/song/SongListBottomPopupView.h"

namespace Ulvane {

std::shared_ptr<BottomPopupView> SongSheetFactory::SongList(SongListTabType tabType) const {
    // The sheet gets a copy of the bundle, whose references still lead to the same room's
    // managers.
    return std::make_shared<SongListBottomPopupView>(_managers, tabType);
}

std::shared_ptr<BottomPopupView> SongSheetFactory::SongFeedback() const {
    // Goes through Create, which gives the form its weak pointer to the sheet.
    return SongFeedbackBottomPopupView::Create(_managers);
}

std::shared_ptr<BottomPopupView> SongSheetFactory::AudioEffect() const {
    return AudioEffectBottomPopupView::Create(_managers);
}

std::shared_ptr<BottomPopupView> SongSheetFactory::ChooseRecommendSong() const {
    return ChooseRecommendSongParentBottomPopupView::Create(_managers);
}

}  // namespace Ulvane
