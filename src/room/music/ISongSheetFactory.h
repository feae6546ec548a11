#pragma once
#include <memory>

namespace Ulvane {

class BottomPopupView;

// The tab a song sheet opens on.
enum class SongListTabType { Select = 0, Selected = 1 };

// Makes the sheets that the song stage opens; the song panels implement it and the room wires
// it. Each sheet is new, shown by the caller on its parent screen. Main thread only.
class ISongSheetFactory {
public:
    virtual ~ISongSheetFactory() = default;

    // Choosing songs and the chosen-song queue, 65 % of the window high.
    virtual std::shared_ptr<BottomPopupView> SongList(SongListTabType tabType) = 0;
    // The singer's sound settings, 410 units high.
    virtual std::shared_ptr<BottomPopupView> AudioEffect() = 0;
    // Feedback on songs, 65 % high.
    virtual std::shared_ptr<BottomPopupView> SongFeedback() = 0;
};

}  // namespace Ulvane
