#pragma once
#include "foundation/NotificationObserver.h"
#include "live/LivebroadcastSongPresenter.h"
#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/music/stage/SongStageRoom.h"
#include "room/screens/KaraokeManagers.h"
#include "ui/BaseNoneArgumentsViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Ulvane {

class BottomPopupView;
class Label;
class LiveLyricsView;
class View;
enum class SongSheetTab;

// The live room's song stage (layout "layout_livebroadcast_song_view_controller" of the live
// package): the rotating lyrics of the current song, a tip line (preparing, a cappella, the
// song's name), the failed download with its retry, and the layer where gift movies show for
// the singers. A child screen of the live main screen, placed in its lyrics container; its
// presenter, the player and the room's audio channel end with `Destroy`. Made with
// `std::make_shared`. Main thread only.
class LivebroadcastSongViewController : public BaseNoneArgumentsViewController<LivebroadcastSongPresenter>,
                                        public NotificationObserver {
public:
    static constexpr std::string_view Layout = "layout_livebroadcast_song_view_controller";
    static constexpr std::string_view SongFeedbackNotification = "SongFeedbackNotification";
    static constexpr const char* PrepareTip = "资源准备中";

    // The stage of the live main screen, over its managers bundle, which outlives it.
    explicit LivebroadcastSongViewController(KaraokeManagers& karaokeManagers);
    // The same over a room given whole (its channel, prompts and sheets).
    explicit LivebroadcastSongViewController(SongStageRoom room);

    void RefreshPrepareUI();
    void RefreshEmptyUI();
    void RefreshErrorUI(bool error);
    void InitLyricsView(const std::optional<LyricsModel>& lyricsModel);
    void UpdateAudioProgress(std::int64_t progress);
    // The karaoke song sheet, the singer's sound settings: shown by the parent screen, nothing
    // without one.
    void ShowChooseSongView(SongSheetTab tabType);
    void ShowAudioEffectView();
    void UpdateNextMusicButtonUI() {}
    void OnJoinRoom() {}

    void OnNotification(const Notification& notification) override;
    void Destroy() override;

    LivebroadcastSongPresenter& Presenter() const { return *_presenter; }
    LiveLyricsView* Lyrics() const { return _lyricsView.get(); }
    // The layer for gift movies addressed to the singers, handed to the live scene.
    std::shared_ptr<View> SvgaView() const { return _svgaView; }

protected:
    void ViewDidLoad() override;

private:
    void ShowSheet(std::shared_ptr<BottomPopupView> sheet);

    std::shared_ptr<LiveLyricsView> _lyricsView;
    std::shared_ptr<Label> _tipLabel;
    std::shared_ptr<View> _errorView;
    std::shared_ptr<Label> _refreshLabel;
    std::shared_ptr<View> _svgaView;
};

}  // namespace Ulvane
