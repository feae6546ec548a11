#pragma once
#include "room/api/ChoosenSongItem.h"
#include "room/music/LyricsModel.h"
#include "room/music/players/BaseMusicPlayerCallback.h"
#include "room/music/stage/ChorusInvitation.h"
#include "room/music/stage/LyricsState.h"
#include "room/music/stage/SongGiftScore.h"
#include "room/music/stage/SongStageRoom.h"
#include "room/music/stage/SongStallWatchdog.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/DataEvent.h"
#include "ui/Event.h"
#include "ui/LiveData.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Ulvane {

class IPrompt;

// Singing in the live room: follows the room's current song, rebuilds its player, hands lyrics
// and positions to the song stage, reports lyric phases to the room, watches (for the owner)
// for a singer whose positions stop, takes a finished song off the queue, answers chorus
// invitations and keeps the current singer's gift score. Unlike the karaoke stage it has no
// proxy host, cues no 3D stage, plays no song video, keeps the user's role when a song ends
// and follows song changes before the channel has a player. It is the callback of every player
// it has the song manager make. Made with `std::make_shared` (the players hold it weakly);
// initialises the channel when made and disposes it in `Destroy`. Main thread only.
class LivebroadcastSongPresenter : public BaseNoneArgumentsPresenter, public BaseMusicPlayerCallback {
public:
    static constexpr double SongChangeSeconds = 0.5;  // before the next player, when one exists
    static constexpr double CompletionSeconds = 5;    // from the end to the song's deletion
    static constexpr std::int64_t StallMs = 30'000;   // no position for this long: stalled

    explicit LivebroadcastSongPresenter(SongStageRoom room);
    ~LivebroadcastSongPresenter() override;

    // Observed by the song stage.
    LiveData<std::optional<ChoosenSongItem>> CurrentSong;
    Event RefreshPrepareUIEvent;
    LiveData<std::optional<LyricsModel>> LyricsModelEvent;
    DataEvent<std::int64_t> UpdateAudioProgressEvent{0};
    LiveData<int> SongIndex{-1};
    DataEvent<bool> DownloadError{false};
    LiveData<int> giftScore{0};  // NOLINT(readability-identifier-naming): never reset between songs

    const SongStageRoom& Room() const { return _room; }

    // "CurrentSongChangeNotification".
    void OnLivebroadcastSongChanged();
    // "ChoosenSongListChangeNotification": the own first place in the queue, -1 for none.
    void CheckSongIndex(const List<ChoosenSongItem>& list);
    // The owner's watchdog, started once per presenter: asks whether to skip a stalled singer.
    void CheckMusicPlayState();
    // Broadcaster with the song manager's record flag: through the player when there is one.
    void ChangeRoleBroadCaster();
    // The retry of a failed download, while the same song and singer are current.
    void ErrorRefresh();
    // Deletes `songItem` only while it is still the current song.
    void NextSong(const ChoosenSongItem& songItem);
    // Stops the player and deletes the current song.
    void ChangeTopSong(bool showLoading);
    void ShowChorusInviteDlg(int songId, std::string songName, int userId, std::string userName);
    void ChorusInviteAnswer(int songId, std::string songName, int userId, bool agree);
    void GiftMessage(const GiftSendCmdData& data) { _giftScore->GiftMessage(data); }
    void GiftClothesMessage(const GiftSendCmdData& data) { _giftScore->GiftClothesMessage(data); }
    void ChangeRole() {}
    // Ends the watchdog, the player and the channel; once.
    void Destroy();

    // The watchdog's state, readable by tests and the screen.
    bool StartCheck() const { return _startCheck; }
    bool IsShowDeleteAlert() const { return _isShowDeleteAlert; }
    bool IsCheckMusicPlayState() const { return _watchdog.IsRunning(); }
    LyricsState CurrentLyricsState() const { return _lyricsState; }

    // BaseMusicPlayerCallback.
    void OnPrepareResource() override;
    void OnResourceReady(const ChoosenSongItem& choosenSongItem, const LyricsModel& lyricsModel) override;
    void OnMusicOpening() override {}
    void OnMusicOpenCompleted(std::int64_t /*duration*/) override {}
    void OnMusicOpenError(int /*error*/) override {}
    void OnMusicPlaying() override {}
    void OnMusicPause() override {}
    void OnMusicStop() override {}
    void OnMusicCompleted() override;
    void OnMusicPositionChanged(std::int64_t position) override;
    void OnDownloadError(const ChoosenSongItem& choosenSongItem) override;
    void OnStreamMusicCompleted() override { _startCheck = false; }

private:
    void ShowDeleteAlert(const ChoosenSongItem& songItem);
    void MakePlayer(std::optional<ChoosenSongItem> song);
    void FinishSong(const ChoosenSongItem& finished);
    void DeleteSong(ChoosenSongItem song, bool showLoading);
    bool Stalled() const;
    void StopPlayer();

    SongStageRoom _room;
    LyricsState _lyricsState = LyricsState::None;
    bool _startCheck = false;
    std::int64_t _lastUpdateTime = 0;
    bool _isShowDeleteAlert = false;
    std::shared_ptr<IPrompt> _deleteAlert;
    std::optional<ChoosenSongItem> _downloadErrorSong;
    int _songChange = 0;  // counts song changes, so that only the latest makes a player
    bool _watchdogStarted = false;
    bool _destroyed = false;
    SongStallWatchdog _watchdog;
    std::unique_ptr<ChorusInvitation> _chorusInvitation;
    std::unique_ptr<SongGiftScore> _giftScore;
    Platform::Lifetime _lifetime;  // first to go
};

}  // namespace Ulvane
