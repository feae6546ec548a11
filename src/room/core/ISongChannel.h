#pragma once

namespace Ulvane {

// The real-time channel's sound settings that the song manager applies for the singer; the
// room's channel manager implements it. Main thread only.
class ISongChannel {
public:
    virtual ~ISongChannel() = default;

    // In-ear monitoring on or off; `includeAudioFilters` as the channel's engine takes it.
    virtual void EnableInEarMonitoring(bool enabled, int includeAudioFilters) = 0;
    // Applies voice preset `index`; answers the engine's result code (0 success).
    virtual int SetAudioEffectPreset(int index) = 0;
};

}  // namespace Ulvane
