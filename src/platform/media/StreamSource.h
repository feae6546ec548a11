#pragma once
#include "platform/media/AudioRingBuffer.h"
#include "platform/media/AudioSource.h"

#include <atomic>

namespace Ulvane::Platform {

// A source fed by one producer thread: the microphone's monitor, or decoded sound that
// arrives at its own pace. Mono input plays on both sides. When the producer runs ahead
// of the device by more than `maxLatencyFrames`, the oldest frames are dropped, so that a
// clock that drifts never adds delay; when it falls behind, the gap is silence.
class StreamSource final : public AudioSource {
public:
    StreamSource(int channels, int maxLatencyFrames);

    // Producer thread: frames of `Channels()` interleaved samples; returns how many fitted.
    int Write(const float* samples, int frames) noexcept { return _ring.Write(samples, frames); }
    int Channels() const { return _ring.Channels(); }

    // 0..400 (100 = unchanged); any thread.
    void SetVolume(int volume);
    void SetMuted(bool muted) { _muted.store(muted); }

    void Render(float* stereo, int frames) noexcept override;

private:
    AudioRingBuffer _ring;
    int _maxLatencyFrames;
    std::atomic<float> _gain{1.0f};
    std::atomic<bool> _muted{false};
};

}  // namespace Ulvane::Platform
