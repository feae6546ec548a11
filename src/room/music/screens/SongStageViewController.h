#pragma once
#include "foundation/NotificationObserver.h"
#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/music/stage/SongPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

class BottomPopupView;
class Button;
class GameModeCallback;
class ISongSheetFactory;
class ISongStage;
class Label;
class LyricsView;
class View;
enum class SongSheetTab;
struct SongStageManagers;

// What the two song stage screens share: the lyrics, the remaining time, the queue count and
// place, the gift score, the empty, preparing, failed and playing states, the next-song alert,
// the waiting song's play button, the track switch and the room notifications that reach the
// presenter. `SongViewController` (the 3D room) and `SongChatViewController` (chat mode) only
// name their layout and their differences. Owned by the room's main screen as a child; the
// presenter, its player and the room's channel end with `Destroy`. Main thread only.
class SongStageViewController : public BaseNoneArgumentsViewController<SongPresenter>, public NotificationObserver {
public:
    static constexpr std::string_view SongFeedbackNotification = "SongFeedbackNotification";
    static constexpr const char* EmptyTip = "当前无人点歌\n点击“点歌”一展歌喉";
    static constexpr const char* PrepareTip = "资源准备中";

    // The main screen calls it once the room is joined; the stage needs nothing then.
    void OnJoinRoom() {}
    void OnNotification(const Notification& notification) override;
    void Destroy() override;

    SongPresenter& Presenter() const { return *_presenter; }
    // The layer for gift movies addressed to a receiver, for the room scene.
    std::shared_ptr<View> SvgaView() const { return _svgaView; }
    // "确定切换 … 点的 …", in rich text.
    static std::string NextSongText(const ChoosenSongItem& song);
    // The remaining time of a song `duration` s long at `position` ms, as "03:07"; none past the end.
    static std::optional<std::string> RemainingText(double duration, std::int64_t position);
    // What stands in place of lyrics that have no lines: a timed song's name, else "清唱中".
    static std::string NoLyricsTip(const std::optional<ChoosenSongItem>& song);

protected:
    // `chatMode` names the chat-mode twin, which has no song name, queue button or sound
    // settings and leaves the room type aside.
    SongStageViewController(SongStageRoom room, std::weak_ptr<GameModeCallback> callback, bool chatMode);

    void ViewDidLoad() override;
    // The stage the room reaches weakly lives as long as this screen.
    void KeepStage(std::shared_ptr<ISongStage> stage) { _stage = std::move(stage); }

private:
    void Wire();
    void ObservePresenter();
    void RefreshEmptyUI();
    void RefreshPrepareUI();
    void RefreshErrorUI(bool show);
    void EmptyLyrics();
    void InitLyricsView(const std::optional<LyricsModel>& lyricsModel);
    void UpdateAudioProgress(std::int64_t position);
    void UpdateMusicDuration(std::int64_t position);
    void ShowSong(const std::optional<ChoosenSongItem>& song);
    void ShowSongIndex(int index);
    void OnSongChanged();
    void OnSongListChanged(const ChoosenSongListRequestResonse& answer);
    void UpdateSongControls();
    void UpdateNextMusicButtonUI();
    void UpdateTrackImage();
    void AskNextSong();
    void OpenSongList(SongSheetTab tab);
    // Sheets open on the main screen, and only with one.
    void OpenSheet(std::shared_ptr<BottomPopupView> (ISongSheetFactory::*make)());

    const bool _chatMode;
    std::weak_ptr<GameModeCallback> _callback;  // kept for the room; never called here
    std::shared_ptr<ISongSheetFactory> _sheets;
    std::shared_ptr<ISongStage> _stage;
    std::shared_ptr<LyricsView> _lyricsView;
    std::shared_ptr<Label> _waitPlayListLabel;
    std::shared_ptr<Label> _musicDurationLabel;
    std::shared_ptr<Label> _musicNameLabel;  // 3D only
    std::shared_ptr<Button> _selectMusicButton;
    std::shared_ptr<Button> _audioEffectButton;  // 3D only
    std::shared_ptr<Button> _switchMusicButton;
    std::shared_ptr<Label> _tipLabel;
    std::shared_ptr<Button> _choosenButton;  // 3D only
    std::shared_ptr<View> _errorView;
    std::shared_ptr<Label> _refreshLabel;
    std::shared_ptr<Button> _nextMusicButton;
    std::shared_ptr<Button> _playButton;
    std::shared_ptr<Label> _songIndexLabel;
    std::shared_ptr<Label> _scoreLabel;
    std::shared_ptr<View> _svgaView;
    std::shared_ptr<IPrompt> _nextSongAlert;
};

}  // namespace Ulvane
