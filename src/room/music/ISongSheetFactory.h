#pragma once
#include <functional>
#include <memory>

namespace Ulvane {

class BottomPopupView;
class RoomInfoManager;
class RoomScene;
class SongManager;

// The tab a song sheet opens on, numbered as the song sheets number theirs.
enum class SongSheetTab { Select = 0, Selected = 1 };

// Makes the sheets that the song stage opens; the song panels implement it and the room wires
// it. Each sheet is new, shown by the caller on its parent screen. Main thread only.
class ISongSheetFactory {
public:
    // Makes a factory for one room's managers, which outlive it.
    using Maker =
        std::function<std::shared_ptr<ISongSheetFactory>(RoomInfoManager&, SongManager&, std::weak_ptr<RoomScene>)>;

    virtual ~ISongSheetFactory() = default;

    // Choosing songs and the chosen-song queue, 65 % of the window high.
    virtual std::shared_ptr<BottomPopupView> SongList(SongSheetTab tabType) = 0;
    // The singer's sound settings, 410 units high.
    virtual std::shared_ptr<BottomPopupView> AudioEffect() = 0;
    // Feedback on songs, 65 % high.
    virtual std::shared_ptr<BottomPopupView> SongFeedback() = 0;

    // The application installs the maker at start; unset, `Make` gives none and no sheet opens.
    static void SetMaker(Maker maker);
    static std::shared_ptr<ISongSheetFactory> Make(RoomInfoManager& roomInfo, SongManager& songs,
                                                   std::weak_ptr<RoomScene> scene);
};

}  // namespace Ulvane
