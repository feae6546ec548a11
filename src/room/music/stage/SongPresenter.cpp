/*
 * Drives the stage around the current song: a song change stops the old player and video,
 * publishes the song and schedules a new player, whose creation starts the video and zeroes the
 * gift score. Play positions lead to at most one video seek, and lyric phases to avatar cues. Two
 * watchdogs, chosen by the user's role and the owner's presence, look for a stalled singer. The
 * stage and the video screen are held weakly and locked for each use, so either may be gone at any
 * time.
 */
#include "room/music/stage/SongPresenter.h"

#include "foundation/AccountManager.h"
#include "platform/base/Log.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RoomScene.h"
#include "room/core/SongManager.h"
#include "room/music/IPrompter.h"
#include "room/music/stage/ISongStage.h"
#include "room/music/stage/ISongStageChannel.h"

namespace Ulvane {

SongPresenter::SongPresenter(SongStageRoom room) : BaseSongPresenter(std::move(room), true) {
    StartWatchdogs();
}

SongPresenter::~SongPresenter() = default;

// The owner's presence separates the two cases, so one call starts at most one watchdog; a user
// with none of the three roles starts neither.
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

void SongPresenter::OnSongChanged() {
    // A copy taken before anything stops, so the song published and the song scheduled below are
    // the same one.
    const auto song = _room.songs.CurrentSong();
    // Without a media player the change is dropped whole: nothing is stopped, published or
    // scheduled.
    if (!_room.channel->HasMediaPlayer()) {
        return;
    }
    StopPlayer();
    if (const auto scene = _room.scene.lock()) {
        scene->StopPlayVideo();
    }
    BeginSongChange();
    CurrentSong.Set(song);
    SchedulePlayer(song);
}

void SongPresenter::MakePlayer(std::optional<ChoosenSongItem> song) {
    if (const auto stage = _room.stage.lock()) {
        stage->ChangeSinger();
    }
    BaseSongPresenter::MakePlayer(song);
    // With no song the singer change and the base step have still run, but the video and the gift
    // score stay as they are.
    if (!song) {
        return;
    }
    if (const auto scene = _room.scene.lock()) {
        scene->PlayVideo(song->song.mv.url, 0);
        scene->SetLoop(song->song.mv.is_default);
    }
    // The score resets silently, so the published total has to be zeroed beside it.
    GiftScore().Reset();
    giftScore.Set(0);
}

void SongPresenter::OnPhasePosition(std::int64_t position) {
    // The first position spends the flag, whether or not it leads to a seek, so songs that start
    // later are not sought.
    if (!std::exchange(_isFirstJoin, false)) {
        return;
    }
    if (const auto seek = LateJoinSeekSeconds(_room.songs.CurrentSong(), position, _room.roomInfo.RoomType())) {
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
    // The division drops the part second: 7900 ms gives 7.0. Exactly 2000 ms gives none, 2001 ms
    // gives 2.0.
    return static_cast<double>(position / 1000);
}

void SongPresenter::CueStage(LyricsState state) {
    // The live room is treated as having no stage, so its avatars get no cue.
    const auto stage = IsLiveRoom() ? nullptr : _room.stage.lock();
    if (!stage) {
        return;
    }
    switch (state) {
        case LyricsState::BeforeFirstLine:
            stage->Greeting();
            break;
        case LyricsState::Singing:
            stage->Sing();
            break;
        case LyricsState::Break:
        case LyricsState::AfterLastLine:
            stage->SingIdle();
            break;
        // An unknown phase sends no cue, which leaves the last one standing.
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
    BaseSongPresenter::OnMusicCompleted();
}

void SongPresenter::OnStreamMusicCompleted() {
    if (const auto stage = _room.stage.lock()) {
        stage->Farewell();
    }
    BaseSongPresenter::OnStreamMusicCompleted();
}

void SongPresenter::ConfirmNextSong(const ChoosenSongItem& named) {
    if (_room.songs.IsCurrentSong(named)) {
        ChangeTopSong(true);
    }
}

void SongPresenter::OnOwnerChanged() {
    const auto& roomInfo = _room.roomInfo;
    // Works on a copy, so clearing the code for the log leaves the room's own record intact.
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
        // May be asked for again on every owner change: a loop that already runs ignores the new
        // start.
        VirtualHostCheckMusicPlayState();
    }
}

void SongPresenter::CheckMusicPlayState() {
    WatchOwner([this] { return _room.roomInfo.IsOwnerOnline(); });
}

void SongPresenter::VirtualHostCheckMusicPlayState() {
    _virtualHostWatchdog.Start({
        .keepRunning = [this] { return _room.roomInfo.IsVirtualHost(); },
        .stalled = [this] { return Stalled(); },
        .act =
            [this] {
                // A copy, because the skip below may change the list the song came from.
                const auto song = *_room.songs.CurrentSong();
                // Marked before the skip, so that a later pass does not act on the same stall
                // again.
                MarkStallHandled();
                Platform::Log::Info("自动切歌 {}", song.song.name);
                _room.prompter->Toast("当前演唱者已掉线，切换到下一首歌。");
                NextSong(song);
            },
    });
}

void SongPresenter::NextSong(const ChoosenSongItem& songItem) {
    // The check decides only about the log line; the base step runs for a song that is no longer
    // current too.
    if (_room.songs.IsCurrentSong(songItem)) {
        Platform::Log::Info("删除歌曲");
    }
    BaseSongPresenter::NextSong(songItem);
}

void SongPresenter::ChangeRole() {
    const auto& roomInfo = _room.roomInfo;
    // An unset seat callback counts as having no seat.
    if (roomInfo.IsOwner() || roomInfo.IsAdmin() || (_room.isChattingUser && _room.isChattingUser())) {
        return;
    }
    _room.channel->SwitchRole(2, false);
}

void SongPresenter::PlayWaitingSong() {
    const auto& song = _room.songs.CurrentSong();
    if (!song) {
        return;
    }
    const auto account = AccountManager::Instance().GetAccount();
    // Id 0 stands for no account, so without one neither comparison below can match, even against
    // a song whose user id is 0.
    const int own = account ? account->Id : 0;
    const bool chooser = own != 0 && song->user.id == own;
    const bool partner = own != 0 && song->chrous_user && song->chrous_user->id == own;
    if (chooser || partner) {
        if (auto* player = _room.songs.MusicPlayer()) {
            player->OnReceiveStreamPlayMusic();
        }
    }
    // A chooser singing alone only notifies the own player. In a duet both singers notify their
    // player and send the message, and a user who is neither just sends it.
    if (!chooser || song->chrous_user) {
        _room.channel->SendPlayMusic({.songId = song->song.id, .userId = song->user.id});
    }
}

void SongPresenter::Destroy() {
    // The loop's callbacks use this object, so it ends before the base tears down the rest.
    _virtualHostWatchdog.Clear();
    BaseSongPresenter::Destroy();
}

}  // namespace Ulvane
