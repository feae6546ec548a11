#pragma once
#include "room/music/ISongSheetFactory.h"
#include "room/panels/song/SongSheetFactory.h"

namespace Ulvane {

// The song stage's sheets, made by the song panels for one room's managers. Main thread only.
class RoomSongSheets final : public ISongSheetFactory {
public:
    explicit RoomSongSheets(SongSheetManagers managers) : _factory(std::move(managers)) {}

    std::shared_ptr<BottomPopupView> SongList(SongSheetTab tabType) override;
    std::shared_ptr<BottomPopupView> AudioEffect() override;
    std::shared_ptr<BottomPopupView> SongFeedback() override;

private:
    SongSheetFactory _factory;
};

}  // namespace Ulvane
