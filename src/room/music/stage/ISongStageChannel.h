#pragma once
#include "room/core/RTCStreamMessagePlayMusic.h"

namespace Ulvane {

// What the song stage asks of the room's real-time channel; `RtcSongStageChannel` serves it
// from the room's channel manager. Main thread only.
class ISongStageChannel {
public:
    virtual ~ISongStageChannel() = default;

    // Set the engine up; `Destroy` leaves the channel and disposes it. The song stage owns the
    // engine's life between the two.
    virtual void Init() = 0;
    virtual void Destroy() = 0;
    // The channel's media player exists (the channel was joined).
    virtual bool HasMediaPlayer() const = 0;
    // `role` 1 broadcaster, 2 audience; `recordEnable` publishes the microphone.
    virtual void SwitchRole(int role, bool recordEnable) = 0;
    // "playMusic" on the data stream: the host starts a song that waits for it.
    virtual void SendPlayMusic(const RTCStreamMessagePlayMusic& message) = 0;
};

}  // namespace Ulvane
