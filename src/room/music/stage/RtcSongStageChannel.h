#pragma once
#include "room/music/stage/ISongStageChannel.h"

namespace Ulvane {

class RtcManager;

// The song stage's channel over the room's channel manager, which must outlive it.
class RtcSongStageChannel final : public ISongStageChannel {
public:
    explicit RtcSongStageChannel(RtcManager& rtcManager) : _rtcManager(rtcManager) {}

    void Init() override;
    void Destroy() override;
    bool HasMediaPlayer() const override;
    void SwitchRole(int role, bool recordEnable) override;
    void SendPlayMusic(const RTCStreamMessagePlayMusic& message) override;

private:
    RtcManager& _rtcManager;
};

}  // namespace Ulvane
