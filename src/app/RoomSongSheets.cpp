/*
 * Passes the song stage's sheet requests on to the held factory, translating only the tab:
 * `Selected` maps to `Selected`, and everything else opens `Select`.
 */
#include "app/RoomSongSheets.h"

namespace Ulvane {

std::shared_ptr<BottomPopupView> RoomSongSheets::SongList(SongSheetTab tabType) {
    return _factory.SongList(tabType == SongSheetTab::Selected ? SongListTabType::Selected : SongListTabType::Select);
}

std::shared_ptr<BottomPopupView> RoomSongSheets::AudioEffect() {
    return _factory.AudioEffect();
}

std::shared_ptr<BottomPopupView> RoomSongSheets::SongFeedback() {
    return _factory.SongFeedback();
}

}  // namespace Ulvane
