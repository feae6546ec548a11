#pragma once
#include "room/panels/song/SongListTabType.h"
#include "room/panels/song/SongSheetManagers.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// The sheets that the song stage opens, built for one opening with the room's managers; the
// opener shows them with `ShowBottomPopupView` and holds them. Main thread.
class SongSheetFactory {
public:
    explicit SongSheetFactory(SongSheetManagers managers) : _managers(std::move(managers)) {}

    std::shared_ptr<BottomPopupView> SongList(SongListTabType tabType) const;
    std::shared_ptr<BottomPopupView> SongFeedback() const;
    std::shared_ptr<BottomPopupView> AudioEffect() const;
    std::shared_ptr<BottomPopupView> ChooseRecommendSong() const;

private:
    SongSheetManagers _managers;
};

}  // namespace Ulvane
