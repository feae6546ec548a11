/*
 * Drives one song after another through player, lyric phases and queue. A song change schedules a
 * player; its callbacks report resources, positions and completion, and each position feeds both
 * the screens' progress and the stall clock. A finished, skipped or stalled song leaves the queue
 * through a deletion request to the song manager. `_startCheck`, `_isShowDeleteAlert` and
 * `_lastUpdateTime` together decide when the owner is asked about a silent singer: ready resources
 * arm the check, a song change disarms it.
 */
#include "room/music/stage/BaseSongPresenter.h"

#include "foundation/AccountManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/music/IPrompter.h"
#include "room/music/stage/ISongStageChannel.h"

#include <cmath>

namespace Ulvane {
namespace {

// Milliseconds on the one clock of the players and the stage.
std::int64_t NowMs() {
    return std::llround(Platform::Clock::Current().Now() * 1000);
}

// An entry is a song together with its user: song 5 queued by users 1 and 2 makes two different
// entries.
bool SameEntry(const ChoosenSongItem& a, const ChoosenSongItem& b) {
    return a.song.id == b.song.id && a.user.id == b.user.id;
}

}  // namespace

BaseSongPresenter::BaseSongPresenter(SongStageRoom room, bool lastLineSings)
    : _room(std::move(room)), _lastLineSings(lastLineSings) {
    _room.channel->Init();
    _chorusInvitation = std::make_unique<ChorusInvitation>(_room.im, *_room.prompter);
    _giftScore = std::make_unique<SongGiftScore>(
        _room.im.CommandManager(),
        [this]() -> std::optional<int> {
            const auto& song = _room.songs.CurrentSong();
            return song ? std::optional(song->user.id) : std::nullopt;
        },
        [this] { return _room.gifts ? _room.gifts() : List<GiftItem>(); },
        [this](int score) { giftScore.Post(score); });
}

BaseSongPresenter::~BaseSongPresenter() = default;

void BaseSongPresenter::StopPlayer() {
    if (auto* player = _room.songs.MusicPlayer()) {
        player->Stop();
    }
}

void BaseSongPresenter::BeginSongChange() {
    _startCheck = false;
    if (_deleteAlert) {
        _deleteAlert->Dismiss();
    }
}

void BaseSongPresenter::SchedulePlayer(std::optional<ChoosenSongItem> song) {
    // Two changes inside the half second take numbers 1 and 2; when the first wait ends it finds 2
    // and makes nothing. Whether to wait is settled now, by the player that exists at the change.
    const int change = ++_songChange;
    const bool wait = _room.songs.MusicPlayer() != nullptr;
    _lifetime.Start([this, song = std::move(song), change, wait]() -> Task<> {
        if (wait) {
            co_await Delay(SongChangeSeconds);
        }
        // A later change makes its own player; this one would only be thrown away.
        if (change == _songChange) {
            MakePlayer(song);
        }
    });
}

void BaseSongPresenter::MakePlayer(std::optional<ChoosenSongItem> song) {
    _room.songs.ClearMusicPlayerEventHandler();
    _room.songs.DestoryMusicPlayer();
    // Without a song the old player is still gone by now; only the prepare event and the new
    // player are skipped.
    if (!song) {
        return;
    }
    RefreshPrepareUIEvent.Notify();
    const auto self = std::static_pointer_cast<BaseSongPresenter>(shared_from_this());
    _room.songs.CreateMusicPlayer(*song, std::weak_ptr<BaseMusicPlayerCallback>(self),
                                  _room.isChattingUser && _room.isChattingUser());
}

void BaseSongPresenter::OnPrepareResource() {
    RefreshPrepareUIEvent.NotifyAsync();
}

void BaseSongPresenter::OnResourceReady(const ChoosenSongItem& /*choosenSongItem*/, const LyricsModel& lyricsModel) {
    // Back to None, so the new song's first phase counts as a change and is cued even when the
    // last song ended in the same one.
    _lyricsState = LyricsState::None;
    LyricsModelEvent.Post(lyricsModel);
    // Restarts the 30 seconds from here; otherwise the time spent between songs would count as a
    // stall once the check is armed.
    _lastUpdateTime = NowMs();
    _isShowDeleteAlert = false;
    _startCheck = true;
}

void BaseSongPresenter::OnMusicPositionChanged(std::int64_t position) {
    // A position shows that the singer is back, so the question is withdrawn and may be asked
    // again after another stall.
    if (_isShowDeleteAlert && _deleteAlert && _deleteAlert->IsShowing()) {
        _deleteAlert->Dismiss();
        _isShowDeleteAlert = false;
    }
    _lastUpdateTime = NowMs();
    UpdateAudioProgressEvent.Set(position);

    const auto& lyrics = LyricsModelEvent.Value();
    const auto state = LyricsStateAt(_room.songs.CurrentSong(), lyrics ? &*lyrics : nullptr, position, _lastLineSings);
    // No lyrics yet, or none with lines: the last phase stays and neither cue nor phase hook runs,
    // though progress and the stall clock have moved.
    if (!state) {
        return;
    }
    // Only a change is cued: positions 8000 and 8200 ms of a timed song send action 2 once.
    // Singing after a break sends it again.
    if (*state != _lyricsState) {
        Cue(*state);
        _lyricsState = *state;
    }
    OnPhasePosition(position);
}

void BaseSongPresenter::Cue(LyricsState state) {
    CueStage(state);
    switch (state) {
        case LyricsState::BeforeFirstLine:
            _room.roomInfo.MusicPlayAction(1);
            break;
        case LyricsState::Singing:
            _room.roomInfo.MusicPlayAction(2);
            break;
        case LyricsState::AfterLastLine:
            _room.roomInfo.MusicPlayAction(3);
            Platform::Log::Info("歌曲播放正常结束");
            break;
        case LyricsState::Break:
        case LyricsState::None:
            break;
    }
}

void BaseSongPresenter::OnMusicCompleted() {
    // The song that ended, not whichever is current when the wait is over: a skip meanwhile
    // made another user's song current.
    const auto finished = CurrentSong.Value();
    if (!finished) {
        return;
    }
    _lifetime.Start([this, finished = *finished]() -> Task<> {
        co_await Delay(CompletionSeconds);
        FinishSong(finished);
    });
}

void BaseSongPresenter::FinishSong(const ChoosenSongItem& finished) {
    // Checked before the stop, since the running player may by now belong to the next song.
    if (!_room.songs.IsCurrentSong(finished)) {
        return;
    }
    StopPlayer();
    DeleteSong(finished, false);
}

void BaseSongPresenter::DeleteSong(ChoosenSongItem song, bool showLoading) {
    MainScope([this, song = std::move(song), showLoading]() -> Task<> {
        // Held to the end of the task, so the overlay also covers a failed deletion.
        std::optional<LoadingScope> loading;
        if (showLoading) {
            loading.emplace(ScopedLoadingView());
        }
        try {
            co_await _room.songs.DeleteSong(song);
        } catch (...) {
            ShowDeleteFailure(std::current_exception());
        }
    });
}

void BaseSongPresenter::ChangeTopSong(bool showLoading) {
    StopPlayer();
    if (const auto current = _room.songs.CurrentSong()) {
        DeleteSong(*current, showLoading);
    }
}

void BaseSongPresenter::NextSong(const ChoosenSongItem& songItem) {
    if (_room.songs.IsCurrentSong(songItem)) {
        DeleteSong(songItem, false);
    }
}

void BaseSongPresenter::OnDownloadError(const ChoosenSongItem& choosenSongItem) {
    _downloadErrorSong = choosenSongItem;
    DownloadError.Post(true);
}

void BaseSongPresenter::ErrorRefresh() {
    const auto& current = CurrentSong.Value();
    if (!_downloadErrorSong || !current || !SameEntry(*_downloadErrorSong, *current)) {
        return;
    }
    if (auto* player = _room.songs.MusicPlayer()) {
        player->Prepare(*_downloadErrorSong);
    }
    DownloadError.Post(false);
}

void BaseSongPresenter::CheckSongIndex(const List<ChoosenSongItem>& list) {
    SongIndex.Set(OwnQueueIndex(list));
}

int BaseSongPresenter::OwnQueueIndex(const List<ChoosenSongItem>& list) {
    if (list.size() < 2) {
        return -1;
    }
    const auto account = AccountManager::Instance().GetAccount();
    const int own = account ? account->Id : 0;
    // Users 7, 9, 9 with own id 9 give 1, the first match. Id 0 stands for no account and matches
    // nobody.
    for (std::size_t at = 0; at < list.size(); ++at) {
        if (own != 0 && list[at].user.id == own) {
            return static_cast<int>(at);
        }
    }
    return -1;
}

// With the last position at 100000 ms, 129999 is not yet a stall and 130000 is.
bool BaseSongPresenter::Stalled() const {
    return _startCheck && _room.songs.CurrentSong() && _room.songs.NextSongType() == 0 &&
           NowMs() - _lastUpdateTime >= StallMs && !_isShowDeleteAlert;
}

void BaseSongPresenter::WatchOwner(std::function<bool()> keepRunning) {
    _ownerWatchdog.Start({
        .keepRunning = std::move(keepRunning),
        .stalled = [this] { return Stalled(); },
        .act =
            [this] {
                // Set before asking: `Stalled` is false from here on, so one stall brings one
                // alert until a position or the next ready song clears the flag.
                _isShowDeleteAlert = true;
                ShowDeleteAlert(*_room.songs.CurrentSong());
            },
    });
}

void BaseSongPresenter::ShowDeleteAlert(const ChoosenSongItem& songItem) {
    if (_deleteAlert) {
        _deleteAlert->Dismiss();
    }
    // The alert may outlive the presenter: its buttons act only while the presenter lives.
    const std::weak_ptr<BasePresenter> weak = weak_from_this();
    _deleteAlert = _room.prompter->Ask(
        "提示", "当前演唱者已掉线，是否切换到下一首歌？", "取消",
        [weak] {
            if (const auto self = weak.lock()) {
                // Declining ends the check until the next song's resources are ready.
                static_cast<BaseSongPresenter&>(*self)._startCheck = false;
            }
        },
        "切换",
        [weak, songItem] {
            if (const auto self = weak.lock()) {
                auto& presenter = static_cast<BaseSongPresenter&>(*self);
                presenter._startCheck = false;
                // The answer may come after the song has changed; `NextSong` compares it with the
                // current one and then does nothing.
                presenter.NextSong(songItem);
            }
        });
}

void BaseSongPresenter::ChangeRoleBroadCaster() {
    if (auto* player = _room.songs.MusicPlayer()) {
        player->SwitchRole(1, _room.songs.RecordEnable);
    } else {
        _room.channel->SwitchRole(1, _room.songs.RecordEnable);
    }
}

void BaseSongPresenter::Destroy() {
    if (std::exchange(_destroyed, true)) {
        return;
    }
    // Watchdog and waits stop first, so no pending change can make a new player after the one
    // below is destroyed.
    _ownerWatchdog.Clear();
    _lifetime.Clear();
    StopPlayer();
    _room.songs.DestoryMusicPlayer();
    _room.channel->Destroy();
}

}  // namespace Ulvane
