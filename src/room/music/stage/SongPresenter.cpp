#include "room/music/stage/SongPresenter.h"

#include "foundation/AccountManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RoomScene.h"
#include "room/core/SongManager.h"
#include "room/music/IPrompter.h"
#include "room/music/stage/ISongStage.h"
#include "room/music/stage/ISongStageChannel.h"

#include <cmath>

namespace Ulvane {
namespace {

// Milliseconds on the one clock of the players and the stage.
std::int64_t NowMs() {
    return std::llround(Platform::Clock::Current().Now() * 1000);
}

int OwnAccountId() {
    const auto account = AccountManager::Instance().GetAccount();
    return account ? account->Id : 0;
}

bool SameEntry(const ChoosenSongItem& a, const ChoosenSongItem& b) {
    return a.song.id == b.song.id && a.user.id == b.user.id;
}

}  // namespace

SongPresenter::SongPresenter(SongStageRoom room) : _room(std::move(room)) {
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
    StartWatchdogs();
}

SongPresenter::~SongPresenter() = default;

void SongPresenter::StartWatchdogs() {
    const auto& roomInfo = _room.roomInfo;
    if (roomInfo.IsOwnerOnline() && (roomInfo.IsOwner() || roomInfo.IsAdmin())) {
        CheckMusicPlayState();
    } else if (!roomInfo.IsOwnerOnline() && roomInfo.IsVirtualHost()) {
        VirtualHostCheckMusicPlayState();
    }
}

bool SongPresenter::IsLiveRoom() const {
    return _room.roomInfo.RoomType() == 4;
}

void SongPresenter::StopPlayer() {
    if (auto* player = _room.songs.MusicPlayer()) {
        player->Stop();
    }
}

void SongPresenter::OnSongChanged() {
    const auto song = _room.songs.CurrentSong();
    if (!_room.channel->HasMediaPlayer()) {
        return;
    }
    StopPlayer();
    if (const auto scene = _room.scene.lock()) {
        scene->StopPlayVideo();
    }
    _startCheck = false;
    if (_deleteAlert) {
        _deleteAlert->Dismiss();
    }
    CurrentSong.Set(song);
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

void SongPresenter::MakePlayer(std::optional<ChoosenSongItem> song) {
    if (const auto stage = _room.stage.lock()) {
        stage->ChangeSinger();
    }
    _room.songs.ClearMusicPlayerEventHandler();
    _room.songs.DestoryMusicPlayer();
    if (!song) {
        return;
    }
    RefreshPrepareUIEvent.Notify();
    const auto self = std::static_pointer_cast<SongPresenter>(shared_from_this());
    _room.songs.CreateMusicPlayer(*song, std::weak_ptr<BaseMusicPlayerCallback>(self),
                                  _room.isChattingUser && _room.isChattingUser());
    if (const auto scene = _room.scene.lock()) {
        scene->PlayVideo(song->song.mv.url, 0);
        scene->SetLoop(song->song.mv.is_default);
    }
    _currentScoreCont = 0;
    _giftScore->Reset();
    giftScore.Set(0);
}

void SongPresenter::OnPrepareResource() {
    RefreshPrepareUIEvent.NotifyAsync();
}

void SongPresenter::OnResourceReady(const ChoosenSongItem& /*choosenSongItem*/, const LyricsModel& lyricsModel) {
    _lyricsState = LyricsState::None;
    LyricsModelEvent.Post(lyricsModel);
    _lastUpdateTime = NowMs();
    _isShowDeleteAlert = false;
    _startCheck = true;
}

void SongPresenter::OnMusicPositionChanged(std::int64_t position) {
    if (_isShowDeleteAlert && _deleteAlert && _deleteAlert->IsShowing()) {
        _deleteAlert->Dismiss();
        _isShowDeleteAlert = false;
    }
    _lastUpdateTime = NowMs();
    UpdateAudioProgressEvent.Set(position);

    const auto& song = _room.songs.CurrentSong();
    const auto& lyrics = LyricsModelEvent.Value();
    const auto state = LyricsStateAt(song, lyrics ? &*lyrics : nullptr, position);
    if (!state) {
        return;
    }
    if (*state != _lyricsState) {
        Cue(*state);
        _lyricsState = *state;
    }
    if (!std::exchange(_isFirstJoin, false)) {
        return;
    }
    if (const auto seek = LateJoinSeekSeconds(song, position, _room.roomInfo.RoomType())) {
        if (const auto scene = _room.scene.lock()) {
            scene->Seek(*seek);
        }
    }
}

std::optional<double> SongPresenter::LateJoinSeekSeconds(const std::optional<ChoosenSongItem>& song,
                                                         std::int64_t position, int roomType) {
    if (!song || position <= LateJoinSeekMs || song->song.mv.is_default || roomType == 4) {
        return std::nullopt;
    }
    return static_cast<double>(position / 1000);
}

void SongPresenter::Cue(LyricsState state) {
    const auto stage = IsLiveRoom() ? nullptr : _room.stage.lock();
    switch (state) {
        case LyricsState::BeforeFirstLine:
            if (stage) {
                stage->Greeting();
            }
            _room.roomInfo.MusicPlayAction(1);
            break;
        case LyricsState::Singing:
            if (stage) {
                stage->Sing();
            }
            _room.roomInfo.MusicPlayAction(2);
            break;
        case LyricsState::Break:
            if (stage) {
                stage->SingIdle();
            }
            break;
        case LyricsState::AfterLastLine:
            if (stage) {
                stage->SingIdle();
            }
            _room.roomInfo.MusicPlayAction(3);
            Platform::Log::Info("歌曲播放正常结束");
            break;
        case LyricsState::None:
            break;
    }
}

void SongPresenter::OnMusicCompleted() {
    if (!IsLiveRoom()) {
        if (const auto stage = _room.stage.lock()) {
            stage->Farewell();
        }
        ChangeRole();
    }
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

void SongPresenter::FinishSong(const ChoosenSongItem& finished) {
    if (!_room.songs.IsCurrentSong(finished)) {
        return;
    }
    StopPlayer();
    MainScope([this, finished]() -> Task<> {
        try {
            co_await _room.songs.DeleteSong(finished);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void SongPresenter::OnStreamMusicCompleted() {
    if (const auto stage = _room.stage.lock()) {
        stage->Farewell();
    }
    _startCheck = false;
}

void SongPresenter::OnDownloadError(const ChoosenSongItem& choosenSongItem) {
    _downloadErrorSong = choosenSongItem;
    DownloadError.Post(true);
}

void SongPresenter::ErrorRefresh() {
    const auto& current = CurrentSong.Value();
    if (!_downloadErrorSong || !current || !SameEntry(*_downloadErrorSong, *current)) {
        return;
    }
    if (auto* player = _room.songs.MusicPlayer()) {
        player->Prepare(*_downloadErrorSong);
    }
    DownloadError.Post(false);
}

void SongPresenter::CheckSongIndex(const List<ChoosenSongItem>& list) {
    SongIndex.Set(OwnQueueIndex(list));
}

int SongPresenter::OwnQueueIndex(const List<ChoosenSongItem>& list) {
    if (list.size() < 2) {
        return -1;
    }
    const int own = OwnAccountId();
    for (std::size_t at = 0; at < list.size(); ++at) {
        if (own != 0 && list[at].user.id == own) {
            return static_cast<int>(at);
        }
    }
    return -1;
}

void SongPresenter::ChangeTopSong(bool showLoading) {
    StopPlayer();
    const auto current = _room.songs.CurrentSong();
    if (!current) {
        return;
    }
    MainScope([this, current = *current, showLoading]() -> Task<> {
        std::optional<LoadingScope> loading;
        if (showLoading) {
            loading.emplace(ScopedLoadingView());
        }
        try {
            co_await _room.songs.DeleteSong(current);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void SongPresenter::ConfirmNextSong(const ChoosenSongItem& named) {
    if (_room.songs.IsCurrentSong(named)) {
        ChangeTopSong(true);
    }
}

void SongPresenter::OnOwnerChanged() {
    const auto& roomInfo = _room.roomInfo;
    auto shown = *roomInfo.GetRoomInfo();
    shown.code.reset();  // a private room's entry code never reaches a log
    Platform::Log::Info("主持人变更 {}", ToJsonString(shown));
    if (roomInfo.IsOwnerOnline()) {
        // Only those who may skip a song watch for a stalled singer and take the stage's role.
        if (roomInfo.IsOwner() || roomInfo.IsAdmin()) {
            CheckMusicPlayState();
            ChangeRoleBroadCaster();
        }
    } else if (roomInfo.IsVirtualHost()) {
        VirtualHostCheckMusicPlayState();
    }
}

bool SongPresenter::Stalled() const {
    return _startCheck && _room.songs.CurrentSong() && _room.songs.NextSongType() == 0 &&
           NowMs() - _lastUpdateTime >= StallMs && !_isShowDeleteAlert;
}

void SongPresenter::CheckMusicPlayState() {
    _ownerWatchdog.Start({
        .keepRunning = [this] { return _room.roomInfo.IsOwnerOnline(); },
        .stalled = [this] { return Stalled(); },
        .act =
            [this] {
                _isShowDeleteAlert = true;
                ShowDeleteAlert(*_room.songs.CurrentSong());
            },
    });
}

void SongPresenter::VirtualHostCheckMusicPlayState() {
    _virtualHostWatchdog.Start({
        .keepRunning = [this] { return _room.roomInfo.IsVirtualHost(); },
        .stalled = [this] { return Stalled(); },
        .act =
            [this] {
                const auto song = *_room.songs.CurrentSong();
                _isShowDeleteAlert = true;
                _startCheck = false;
                Platform::Log::Info("自动切歌 {}", song.song.name);
                _room.prompter->Toast("当前演唱者已掉线，切换到下一首歌。");
                NextSong(song);
            },
    });
}

void SongPresenter::ShowDeleteAlert(const ChoosenSongItem& songItem) {
    if (_deleteAlert) {
        _deleteAlert->Dismiss();
    }
    // The alert may outlive the presenter: its buttons act only while the presenter lives.
    const std::weak_ptr<BasePresenter> weak = weak_from_this();
    _deleteAlert = _room.prompter->Ask(
        "提示", "当前演唱者已掉线，是否切换到下一首歌？", "取消",
        [weak] {
            if (const auto self = weak.lock()) {
                static_cast<SongPresenter&>(*self)._startCheck = false;
            }
        },
        "切换",
        [weak, songItem] {
            if (const auto self = weak.lock()) {
                auto& presenter = static_cast<SongPresenter&>(*self);
                presenter._startCheck = false;
                presenter.NextSong(songItem);
            }
        });
}

void SongPresenter::NextSong(const ChoosenSongItem& songItem) {
    if (!_room.songs.IsCurrentSong(songItem)) {
        return;
    }
    MainScope([this, songItem]() -> Task<> {
        Platform::Log::Info("删除歌曲");
        try {
            co_await _room.songs.DeleteSong(songItem);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void SongPresenter::ChangeRole() {
    const auto& roomInfo = _room.roomInfo;
    if (roomInfo.IsOwner() || roomInfo.IsAdmin() || (_room.isChattingUser && _room.isChattingUser())) {
        return;
    }
    _room.channel->SwitchRole(2, false);
}

void SongPresenter::ChangeRoleBroadCaster() {
    if (auto* player = _room.songs.MusicPlayer()) {
        player->SwitchRole(1, _room.songs.RecordEnable);
    } else {
        _room.channel->SwitchRole(1, _room.songs.RecordEnable);
    }
}

void SongPresenter::PlayWaitingSong() {
    const auto& song = _room.songs.CurrentSong();
    if (!song) {
        return;
    }
    const int own = OwnAccountId();
    const bool chooser = own != 0 && song->user.id == own;
    const bool partner = own != 0 && song->chrous_user && song->chrous_user->id == own;
    if (chooser || partner) {
        if (auto* player = _room.songs.MusicPlayer()) {
            player->OnReceiveStreamPlayMusic();
        }
    }
    if (!chooser || song->chrous_user) {
        _room.channel->SendPlayMusic({.songId = song->song.id, .userId = song->user.id});
    }
}

void SongPresenter::Destroy() {
    if (std::exchange(_destroyed, true)) {
        return;
    }
    _ownerWatchdog.Clear();
    _virtualHostWatchdog.Clear();
    _lifetime.Clear();
    StopPlayer();
    _room.songs.DestoryMusicPlayer();
    _room.channel->Destroy();
}

}  // namespace Ulvane
