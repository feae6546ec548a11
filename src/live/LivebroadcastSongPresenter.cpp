#include "live/LivebroadcastSongPresenter.h"

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/music/IPrompter.h"
#include "room/music/stage/ISongStageChannel.h"
#include "room/music/stage/SongPresenter.h"

#include <cmath>

namespace Ulvane {
namespace {

// Milliseconds on the one clock of the players and the stage.
std::int64_t NowMs() {
    return std::llround(Platform::Clock::Current().Now() * 1000);
}

bool SameEntry(const ChoosenSongItem& a, const ChoosenSongItem& b) {
    return a.song.id == b.song.id && a.user.id == b.user.id;
}

}  // namespace

LivebroadcastSongPresenter::LivebroadcastSongPresenter(SongStageRoom room) : _room(std::move(room)) {
    // In the live room the channel manager has nothing to set up here: the video engine owns
    // the engine and hands its player over later.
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
    if (_room.roomInfo.IsOwner() || _room.roomInfo.IsAdmin()) {
        CheckMusicPlayState();
    }
}

LivebroadcastSongPresenter::~LivebroadcastSongPresenter() = default;

void LivebroadcastSongPresenter::StopPlayer() {
    if (auto* player = _room.songs.MusicPlayer()) {
        player->Stop();
    }
}

void LivebroadcastSongPresenter::OnLivebroadcastSongChanged() {
    const auto song = _room.songs.CurrentSong();
    CurrentSong.Set(song);
    StopPlayer();
    _startCheck = false;
    if (_deleteAlert) {
        _deleteAlert->Dismiss();
    }
    const int change = ++_songChange;
    const bool wait = _room.songs.MusicPlayer() != nullptr;
    _lifetime.Start([this, song, change, wait]() -> Task<> {
        if (wait) {
            co_await Delay(SongChangeSeconds);
        }
        // A later change makes its own player; this one would only be thrown away.
        if (change == _songChange) {
            MakePlayer(song);
        }
    });
}

void LivebroadcastSongPresenter::MakePlayer(std::optional<ChoosenSongItem> song) {
    _room.songs.ClearMusicPlayerEventHandler();
    _room.songs.DestoryMusicPlayer();
    if (!song) {
        return;
    }
    RefreshPrepareUIEvent.Notify();
    const auto self = std::static_pointer_cast<LivebroadcastSongPresenter>(shared_from_this());
    _room.songs.CreateMusicPlayer(*song, std::weak_ptr<BaseMusicPlayerCallback>(self),
                                  _room.isChattingUser && _room.isChattingUser());
}

void LivebroadcastSongPresenter::OnPrepareResource() {
    RefreshPrepareUIEvent.NotifyAsync();
}

void LivebroadcastSongPresenter::OnResourceReady(const ChoosenSongItem& /*choosenSongItem*/,
                                                 const LyricsModel& lyricsModel) {
    _lyricsState = LyricsState::None;
    LyricsModelEvent.Post(lyricsModel);
    _lastUpdateTime = NowMs();
    _isShowDeleteAlert = false;
    _startCheck = true;
}

void LivebroadcastSongPresenter::OnMusicPositionChanged(std::int64_t position) {
    if (_isShowDeleteAlert && _deleteAlert && _deleteAlert->IsShowing()) {
        _isShowDeleteAlert = false;
        _deleteAlert->Dismiss();
    }
    _lastUpdateTime = NowMs();
    UpdateAudioProgressEvent.Set(position);

    const auto& lyrics = LyricsModelEvent.Value();
    // The live room reads a position inside the last line as no phase.
    const auto state = LyricsStateAt(_room.songs.CurrentSong(), lyrics ? &*lyrics : nullptr, position, false);
    if (!state || *state == _lyricsState) {
        return;
    }
    switch (*state) {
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
    _lyricsState = *state;
}

void LivebroadcastSongPresenter::OnMusicCompleted() {
    // The song that ended, not whichever is current when the wait is over: meanwhile the next
    // user's song may have become current.
    const auto finished = CurrentSong.Value();
    if (!finished) {
        return;
    }
    _lifetime.Start([this, finished = *finished]() -> Task<> {
        co_await Delay(CompletionSeconds);
        FinishSong(finished);
    });
}

void LivebroadcastSongPresenter::FinishSong(const ChoosenSongItem& finished) {
    if (!_room.songs.IsCurrentSong(finished)) {
        return;
    }
    StopPlayer();
    DeleteSong(finished, false);
}

void LivebroadcastSongPresenter::DeleteSong(ChoosenSongItem song, bool showLoading) {
    MainScope([this, song = std::move(song), showLoading]() -> Task<> {
        std::optional<LoadingScope> loading;
        if (showLoading) {
            loading.emplace(ScopedLoadingView());
        }
        try {
            co_await _room.songs.DeleteSong(song);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void LivebroadcastSongPresenter::ChangeTopSong(bool showLoading) {
    StopPlayer();
    if (const auto current = _room.songs.CurrentSong()) {
        DeleteSong(*current, showLoading);
    }
}

void LivebroadcastSongPresenter::NextSong(const ChoosenSongItem& songItem) {
    if (_room.songs.IsCurrentSong(songItem)) {
        DeleteSong(songItem, false);
    }
}

void LivebroadcastSongPresenter::OnDownloadError(const ChoosenSongItem& choosenSongItem) {
    _downloadErrorSong = choosenSongItem;
    DownloadError.Post(true);
}

void LivebroadcastSongPresenter::ErrorRefresh() {
    const auto& current = CurrentSong.Value();
    if (!_downloadErrorSong || !current || !SameEntry(*_downloadErrorSong, *current)) {
        return;
    }
    if (auto* player = _room.songs.MusicPlayer()) {
        player->Prepare(*_downloadErrorSong);
    }
    DownloadError.Post(false);
}

void LivebroadcastSongPresenter::CheckSongIndex(const List<ChoosenSongItem>& list) {
    SongIndex.Set(SongPresenter::OwnQueueIndex(list));
}

bool LivebroadcastSongPresenter::Stalled() const {
    return _startCheck && _room.songs.CurrentSong() && _room.songs.NextSongType() == 0 &&
           NowMs() - _lastUpdateTime >= StallMs && !_isShowDeleteAlert;
}

void LivebroadcastSongPresenter::CheckMusicPlayState() {
    // One watchdog per presenter, ever; it keeps watching while the owner is away.
    if (_destroyed || std::exchange(_watchdogStarted, true)) {
        return;
    }
    _watchdog.Start({
        .keepRunning = [] { return true; },
        .stalled = [this] { return Stalled(); },
        .act =
            [this] {
                _isShowDeleteAlert = true;
                ShowDeleteAlert(*_room.songs.CurrentSong());
            },
    });
}

void LivebroadcastSongPresenter::ShowDeleteAlert(const ChoosenSongItem& songItem) {
    if (_deleteAlert) {
        _deleteAlert->Dismiss();
    }
    // The alert may outlive the presenter: its buttons act only while the presenter lives.
    const std::weak_ptr<BasePresenter> weak = weak_from_this();
    _deleteAlert = _room.prompter->Ask(
        "提示", "当前演唱者已掉线，是否切换到下一首歌？", "取消",
        [weak] {
            if (const auto self = weak.lock()) {
                static_cast<LivebroadcastSongPresenter&>(*self)._startCheck = false;
            }
        },
        "切换",
        [weak, songItem] {
            if (const auto self = weak.lock()) {
                auto& presenter = static_cast<LivebroadcastSongPresenter&>(*self);
                presenter._startCheck = false;
                presenter.NextSong(songItem);
            }
        });
}

void LivebroadcastSongPresenter::ChangeRoleBroadCaster() {
    if (auto* player = _room.songs.MusicPlayer()) {
        player->SwitchRole(1, _room.songs.RecordEnable);
    } else {
        _room.channel->SwitchRole(1, _room.songs.RecordEnable);
    }
}

void LivebroadcastSongPresenter::ShowChorusInviteDlg(int songId, std::string songName, int userId,
                                                     std::string userName) {
    _chorusInvitation->ShowChorusInviteDlg(songId, std::move(songName), userId, std::move(userName));
}

void LivebroadcastSongPresenter::ChorusInviteAnswer(int songId, std::string songName, int userId, bool agree) {
    _chorusInvitation->ChorusInviteAnswer(songId, std::move(songName), userId, agree);
}

void LivebroadcastSongPresenter::Destroy() {
    if (std::exchange(_destroyed, true)) {
        return;
    }
    _watchdog.Clear();
    _lifetime.Clear();
    StopPlayer();
    _room.songs.DestoryMusicPlayer();
    _room.channel->Destroy();
}

}  // namespace Ulvane
