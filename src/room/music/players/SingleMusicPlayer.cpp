/*
 * Runs a solo song from its preparation to its end, for the singer and the listeners alike;
 * `IsSinger` tells them apart by the held song's user. Unless the next-song type is 0, a start
 * needs both the opened file and the play message, which may come in either order: each sets a
 * flag and checks the other's. When the song completes, the singer's recording is stopped, moved
 * aside and offered before the base class handles the end.
 */
#include "room/music/players/SingleMusicPlayer.h"

#include "foundation/FileManager.h"
#include "platform/base/Log.h"
#include "platform/media/MediaPlayer.h"
#include "room/core/RTCStreamCommand.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RtcManager.h"
#include "room/core/SongManager.h"

#include <filesystem>
#include <system_error>

namespace Ulvane {

using Platform::Log;

SingleMusicPlayer::SingleMusicPlayer(int role, int nextSongType, MusicPlayerManagers managers, WorksPrompt worksPrompt)
    : BaseMusicPlayer(role, nextSongType, std::move(managers)), _worksPrompt(std::move(worksPrompt)) {
    // The base cannot reach these overrides while it is being built.
    SingleMusicPlayer::Reset();
    SingleMusicPlayer::SwitchRole(role, mSongManager.RecordEnable);
}

void SingleMusicPlayer::Reset() {
    BaseMusicPlayer::Reset();
    // Both flags belong to one song. One left set would let the next song start with only half of
    // its conditions met.
    _resourceReady = false;
    _playMusicReady = false;
}

void SingleMusicPlayer::Prepare(ChoosenSongItem choosenSongItem) {
    OnPrepareResource();
    SetPreparedSong(choosenSongItem);
    // Worked out before the call below, because the item is moved from there and the order in
    // which arguments are evaluated is not fixed.
    const bool singer = IsOwn(choosenSongItem.user.id);
    mLifetime.Start(PrepareSong(std::move(choosenSongItem), singer));
}

bool SingleMusicPlayer::IsSinger() const {
    return mChoosenSongItem && IsOwn(mChoosenSongItem->user.id);
}

void SingleMusicPlayer::SwitchRole(int role, bool recordEnable) {
    WarnIfMicrophoneOff(role, recordEnable, IsSinger());
    ApplyRole(role, recordEnable, true);
}

void SingleMusicPlayer::OnMusicOpenCompleted() {
    Log::Info("OnMusicOpenCompleted called");
    // Type 0 starts as soon as the file is open. With type 1, an open that comes first only sets
    // `_resourceReady`, and the later message starts the song; a message that came first has left
    // `_playMusicReady` set, so the open starts it.
    if (mNextSongType == 0) {
        StartPlay();
    } else {
        _resourceReady = true;
        if (_playMusicReady) {
            StartPlay();
        }
    }
    const auto duration = PlayerDuration();
    Notify([duration](BaseMusicPlayerCallback& callback) { callback.OnMusicOpenCompleted(duration); });
}

void SingleMusicPlayer::OnReceiveStreamPlayMusic() {
    if (!IsSinger()) {
        return;
    }
    _playMusicReady = true;
    if (_resourceReady) {
        StartPlay();
    }
}

void SingleMusicPlayer::StartPlay() {
    // Both flags stay set after a start, so a repeated play message gets this far again; the
    // status keeps the song from being played and recorded twice.
    if (IsAtLeast(BaseMusicPlayerStatus::Opened)) {
        return;
    }
    if (IsSinger()) {
        StartSinging();
    }
    mStatus = BaseMusicPlayerStatus::Opened;
    mCheckMusicPosition = true;
    Play();
    StartDisplayLrc();
    StartRecording();
}

void SingleMusicPlayer::StartRecording() {
    // `OnMusicCompleted` stops the recorder under the same three conditions, so change them
    // together.
    if (!mRoomInfoManager.is_kg_mode() || !IsSinger() || mChoosenSongItem->song.id <= 0) {
        return;
    }
    const int result = mRtcManager.StartAudioRecord();
    Log::Info("开始音乐录制: {}", result);
}

std::string SingleMusicPlayer::KeepRecording(int songId) {
    const std::filesystem::path source = RtcManager::TempRecordPath();
    std::error_code error;
    // The error-code overloads report failure without throwing; a missing file or a failed move
    // gives an empty path, and the caller then skips the prompt.
    if (!std::filesystem::exists(source, error)) {
        return {};
    }
    const auto kept = FileManager::GetPath(
        Dir::Tmp, "kg_record_" + std::to_string(songId) + "_" + std::to_string(GetTimeStamp()) + ".aac");
    std::filesystem::rename(source, kept, error);
    if (error) {
        Log::Warning("the recording could not be kept: {}", error.message());
        return {};
    }
    return kept;
}

void SingleMusicPlayer::OnMusicCompleted() {
    const auto song = mChoosenSongItem;
    // `IsSinger` is true only with a held song, so `song` can be dereferenced in this branch
    // without a check.
    if (IsSinger()) {
        Log::Info("音乐完成!");
        if (song->song.id > 0 && mRoomInfoManager.is_kg_mode()) {
            mRtcManager.StopAudioRecord();
            // The prompt works on a file of its own: the next song records over the channel's.
            if (_worksPrompt) {
                if (auto kept = KeepRecording(song->song.id); !kept.empty()) {
                    _worksPrompt(song->song.id, std::move(kept));
                }
            }
        }
        mSongManager.SetAudioEffect(0);
    }
    mRtcManager.SendStreamCommand(RTCStreamCommand::StreamMusicCompleted,
                                  RTCStreamMessageStreamMusicCompletedData{.songId = song ? song->song.id : -1,
                                                                           .userId = song ? song->user.id : -1});
    BaseMusicPlayer::OnMusicCompleted();
    Notify([](BaseMusicPlayerCallback& callback) { callback.OnMusicCompleted(); });
}

}  // namespace Ulvane
