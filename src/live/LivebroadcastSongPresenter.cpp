#include "live/LivebroadcastSongPresenter.h"

#include "foundation/BaseException.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/music/IPrompter.h"

namespace Ulvane {

// In the live room the channel manager has nothing to set up at the start: the video engine
// owns the engine and hands its player over later.
LivebroadcastSongPresenter::LivebroadcastSongPresenter(SongStageRoom room) : BaseSongPresenter(std::move(room), false) {
    if (_room.roomInfo.IsOwner() || _room.roomInfo.IsAdmin()) {
        CheckMusicPlayState();
    }
}

LivebroadcastSongPresenter::~LivebroadcastSongPresenter() = default;

void LivebroadcastSongPresenter::OnLivebroadcastSongChanged() {
    const auto song = _room.songs.CurrentSong();
    CurrentSong.Set(song);
    StopPlayer();
    BeginSongChange();
    SchedulePlayer(song);
}

void LivebroadcastSongPresenter::CheckMusicPlayState() {
    // One watchdog per presenter, ever; it keeps watching while the owner is away.
    if (Destroyed() || std::exchange(_watchdogStarted, true)) {
        return;
    }
    WatchOwner([] { return true; });
}

void LivebroadcastSongPresenter::ShowDeleteFailure(std::exception_ptr error) {
    _room.prompter->Toast(MessageOf(error));
}

void LivebroadcastSongPresenter::ShowChorusInviteDlg(int songId, std::string songName, int userId,
                                                     std::string userName) {
    Chorus().ShowChorusInviteDlg(songId, std::move(songName), userId, std::move(userName));
}

void LivebroadcastSongPresenter::ChorusInviteAnswer(int songId, std::string songName, int userId, bool agree) {
    Chorus().ChorusInviteAnswer(songId, std::move(songName), userId, agree);
}

}  // namespace Ulvane
