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
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace Ulvane {

class IPrompt;

// What the karaoke and the live song stage presenters share: following the current song with a
// new player, lyrics and positions for the screen, the lyric phases' room actions, the owner's
// watchdog and its alert, taking a finished or skipped song off the queue, the retry of a failed
// download, chorus invitations and the gift score. Subclasses add what their room does besides
// (the 3D stage's cues, the song video, the proxy host). Made with `std::make_shared` (the
// players hold it weakly); initialises the channel when made and disposes it in `Destroy`.
// Main thread only.
class BaseSongPresenter : public BaseNoneArgumentsPresenter, public BaseMusicPlayerCallback {
public:
    static constexpr double SongChangeSeconds = 0.5;  // before the next player, when one exists
    static constexpr double CompletionSeconds = 5;    // from the end to the song's deletion
    static constexpr std::int64_t StallMs = 30'000;   // no position for this long: stalled

    ~BaseSongPresenter() override;

    // Observed by the screens.
    LiveData<std::optional<ChoosenSongItem>> CurrentSong;
    Event RefreshPrepareUIEvent;
    LiveData<std::optional<LyricsModel>> LyricsModelEvent;
    DataEvent<std::int64_t> UpdateAudioProgressEvent{0};
    LiveData<int> SongIndex{-1};
    DataEvent<bool> DownloadError{false};
    LiveData<int> giftScore{0};  // NOLINT(readability-identifier-naming)

    const SongStageRoom& Room() const { return _room; }

    // "ChoosenSongListChangeNotification": the own first place in the queue, -1 for none.
    void CheckSongIndex(const List<ChoosenSongItem>& list);
    // The signed-in account's first place in `list`; -1 without one, or for a list of fewer
    // than two entries.
    static int OwnQueueIndex(const List<ChoosenSongItem>& list);
    // Stops the player and deletes the current song, with the loading overlay when asked.
    void ChangeTopSong(bool showLoading);
    // Deletes `songItem` only while it is still the current song.
    virtual void NextSong(const ChoosenSongItem& songItem);
    // The retry of a failed download, while the same song and singer are current.
    void ErrorRefresh();
    // Broadcaster with the song manager's record flag: through the player when there is one.
    void ChangeRoleBroadCaster();
    // What a stopped player leaves of the user's role; nothing here.
    virtual void ChangeRole() {}
    // Ends the watchdogs, the player and the channel; once.
    virtual void Destroy();

    // The watchdog's state, readable by tests and the screens.
    bool StartCheck() const { return _startCheck; }
    bool IsShowDeleteAlert() const { return _isShowDeleteAlert; }
    LyricsState CurrentLyricsState() const { return _lyricsState; }

    // BaseMusicPlayerCallback.
    void OnPrepareResource() override;
    void OnResourceReady(const ChoosenSongItem& choosenSongItem, const LyricsModel& lyricsModel) override;
    void OnMusicOpening() override {}
    void OnMusicOpenCompleted(std::int64_t /*duration*/) override {}
    void OnMusicOpenError(int /*error*/) override {}
    void OnMusicPlaying() override {}
    void OnMusicPause() override {}
    void OnMusicStop() override { ChangeRole(); }
    // Deletes the song that ended `CompletionSeconds` later, if it is still current then.
    void OnMusicCompleted() override;
    void OnMusicPositionChanged(std::int64_t position) override;
    void OnDownloadError(const ChoosenSongItem& choosenSongItem) override;
    void OnStreamMusicCompleted() override { _startCheck = false; }

protected:
    // `lastLineSings`: whether a position inside the last line reads as singing (see
    // `LyricsStateAt`).
    BaseSongPresenter(SongStageRoom room, bool lastLineSings);

    // The start of every song change: no stall check and no alert for the song that went.
    void BeginSongChange();
    // Makes the player for `song` after `SongChangeSeconds` when a player exists, else at once;
    // only the latest change makes one.
    void SchedulePlayer(std::optional<ChoosenSongItem> song);
    // Replaces the player with one for `song`, or with none.
    virtual void MakePlayer(std::optional<ChoosenSongItem> song);
    // The stage's part of a lyric phase change, before the room's action; nothing here.
    virtual void CueStage(LyricsState /*state*/) {}
    // After each position that has a lyric phase; nothing here.
    virtual void OnPhasePosition(std::int64_t /*position*/) {}
    // A queue deletion that failed; here the error toast, which shows nothing.
    virtual void ShowDeleteFailure(std::exception_ptr error) { ShowToast(std::move(error)); }

    // The owner's watchdog: while `keepRunning` holds, asks whether to skip a stalled singer.
    void WatchOwner(std::function<bool()> keepRunning);
    bool IsWatchingOwner() const { return _ownerWatchdog.IsRunning(); }
    bool Stalled() const;
    // The stall was acted on: no further alert until the next song is ready.
    void MarkStallHandled() {
        _isShowDeleteAlert = true;
        _startCheck = false;
    }
    void StopPlayer();
    void DeleteSong(ChoosenSongItem song, bool showLoading);
    bool Destroyed() const { return _destroyed; }
    ChorusInvitation& Chorus() { return *_chorusInvitation; }
    SongGiftScore& GiftScore() { return *_giftScore; }

    SongStageRoom _room;

private:
    void ShowDeleteAlert(const ChoosenSongItem& songItem);
    void FinishSong(const ChoosenSongItem& finished);
    void Cue(LyricsState state);

    bool _lastLineSings;
    LyricsState _lyricsState = LyricsState::None;
    bool _startCheck = false;
    std::int64_t _lastUpdateTime = 0;
    bool _isShowDeleteAlert = false;
    std::shared_ptr<IPrompt> _deleteAlert;
    std::optional<ChoosenSongItem> _downloadErrorSong;
    int _songChange = 0;  // counts song changes, so that only the latest makes a player
    bool _destroyed = false;
    SongStallWatchdog _ownerWatchdog;
    std::unique_ptr<ChorusInvitation> _chorusInvitation;
    std::unique_ptr<SongGiftScore> _giftScore;

protected:
    Platform::Lifetime _lifetime;  // the change and completion waits; first to go
};

}  // namespace Ulvane
