/*
 * Forwards the song stage's calls to the room's channel manager and keeps no state of its own; a
 * media player counts as present when the manager returns a non-null one.
 */
#include "room/music/stage/RtcSongStageChannel.h"

#include "room/core/RTCStreamCommand.h"
#include "room/core/RtcManager.h"

namespace Ulvane {

void RtcSongStageChannel::Init() {
    _rtcManager.Init();
}

void RtcSongStageChannel::Destroy() {
    _rtcManager.Destroy();
}

bool RtcSongStageChannel::HasMediaPlayer() const {
    return _rtcManager.MediaPlayer() != nullptr;
}

void RtcSongStageChannel::SwitchRole(int role, bool recordEnable) {
    _rtcManager.SwitchRole(role, recordEnable);
}

void RtcSongStageChannel::SendPlayMusic(const RTCStreamMessagePlayMusic& message) {
    _rtcManager.SendStreamCommand(RTCStreamCommand::PlayMusic, message);
}

}  // namespace Ulvane
