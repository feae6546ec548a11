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

// The presenter behind both song stage screens: follows the room's current song, rebuilds its
// player, hands lyrics and positions to the screen, turns lyric phases into the singer's cues,
// watches for a singer whose positions stop, takes a finished song off the queue, answers
// chorus invitations and keeps the gift score. It is the callback of every player it has the
// song manager make. Made with `std::make_shared` (the players hold it weakly); initialises the
// channel when made and disposes it in `Destroy`. Main thread only.
class SongPresenter : public BaseNoneArgumentsPresenter, public BaseMusicPlayerCallback {
public:
    static constexpr double SongChangeSeconds = 0.5;  // before the next player, when one exists
    static constexpr double CompletionSeconds = 5;    // from the end to the song's deletion
    static constexpr std::int64_t StallMs = 30'000;   // no position for this long: stalled
    static constexpr std::int64_t LateJoinSeekMs = 2000;

    explicit SongPresenter(SongStageRoom room);
    ~SongPresenter() override;

    // Observed by the screens.
    LiveData<std::optional<ChoosenSongItem>> CurrentSong;
    Event RefreshPrepareUIEvent;
    LiveData<std::optional<LyricsModel>> LyricsModelEvent;
    DataEvent<std::int64_t> UpdateAudioProgressEvent{0};
    LiveData<int> SongIndex{-1};
    DataEvent<bool> DownloadError{false};
    LiveData<int> giftScore{0};  // NOLINT(readability-identifier-naming)

    const SongStageRoom& Room() const { return _room; }

    // Where a user who enters mid-song seeks the song's own video, in whole seconds: only past
    // 2 s, and never for the default video or in the live room.
    static std::optional<double> LateJoinSeekSeconds(const std::optional<ChoosenSongItem>& song, std::int64_t position,
                                                     int roomType);

    // "CurrentSongChangeNotification".
    void OnSongChanged();
    // "ChoosenSongListChangeNotification": the own first place in the queue, -1 for none.
    void CheckSongIndex(const List<ChoosenSongItem>& list);
    // The signed-in account's first place in `list`; -1 without one, or for a list of fewer
    // than two entries. Shared with the live song stage.
    static int OwnQueueIndex(const List<ChoosenSongItem>& list);
    // Stops the player and deletes the current song, with the loading overlay when asked.
    void ChangeTopSong(bool showLoading);
    // The next-song alert's "切换" for the entry it named: skips only while that entry is
    // still the current song.
    void ConfirmNextSong(const ChoosenSongItem& named);
    // The retry of a failed download.
    void ErrorRefresh();
    // "OwnerChangeNotification": the owner and administrators watch the singer and broadcast
    // while the owner is online; the proxy host watches while the owner is offline.
    void OnOwnerChanged();
    // The owner's watchdog: asks whether to skip a stalled singer.
    void CheckMusicPlayState();
    // The proxy host's watchdog: skips a stalled singer.
    void VirtualHostCheckMusicPlayState();
    void ChangeRole();
    void ChangeRoleBroadCaster();
    // "play_button": starts a song that waits for the host.
    void PlayWaitingSong();
    void Destroy();

    // The watchdogs' state, readable by tests and the screens.
    bool StartCheck() const { return _startCheck; }
    bool IsShowDeleteAlert() const { return _isShowDeleteAlert; }
    LyricsState CurrentLyricsState() const { return _lyricsState; }
    bool IsCheckingOwner() const { return _ownerWatchdog.IsRunning(); }
    bool IsCheckingVirtualHost() const { return _virtualHostWatchdog.IsRunning(); }

    // BaseMusicPlayerCallback.
    void OnPrepareResource() override;
    void OnResourceReady(const ChoosenSongItem& choosenSongItem, const LyricsModel& lyricsModel) override;
    void OnMusicOpening() override {}
    void OnMusicOpenCompleted(std::int64_t /*duration*/) override {}
    void OnMusicOpenError(int /*error*/) override {}
    void OnMusicPlaying() override {}
    void OnMusicPause() override {}
    void OnMusicStop() override { ChangeRole(); }
    void OnMusicCompleted() override;
    void OnMusicPositionChanged(std::int64_t position) override;
    void OnDownloadError(const ChoosenSongItem& choosenSongItem) override;
    void OnStreamMusicCompleted() override;

private:
    void StartWatchdogs();
    void ShowDeleteAlert(const ChoosenSongItem& songItem);
    void NextSong(const ChoosenSongItem& songItem);
    void MakePlayer(std::optional<ChoosenSongItem> song);
    // Deletes `finished` when it is still the current song.
    void FinishSong(const ChoosenSongItem& finished);
    bool Stalled() const;
    bool IsLiveRoom() const;
    void Cue(LyricsState state);
    void StopPlayer();

    SongStageRoom _room;
    int _currentScoreCont = 0;
    LyricsState _lyricsState = LyricsState::None;
    bool _isFirstJoin = true;
    bool _startCheck = false;
    std::int64_t _lastUpdateTime = 0;
    bool _isShowDeleteAlert = false;
    std::shared_ptr<IPrompt> _deleteAlert;
    std::optional<ChoosenSongItem> _downloadErrorSong;
    int _songChange = 0;  // counts song changes, so that only the latest makes a player
    bool _destroyed = false;
    SongStallWatchdog _ownerWatchdog;
    SongStallWatchdog _virtualHostWatchdog;
    std::unique_ptr<ChorusInvitation> _chorusInvitation;
    std::unique_ptr<SongGiftScore> _giftScore;
    Platform::Lifetime _lifetime;  // first to go
};

}  // namespace Ulvane
