/*
 * Plays queued samples as stereo, limiting the queue's backlog and applying volume and mute.
 */
#include "platform/media/StreamSource.h"

#include <algorithm>

namespace Ulvane::Platform {

StreamSource::StreamSource(int channels, int maxLatencyFrames)
    : _ring(channels, maxLatencyFrames * 2), _maxLatencyFrames(maxLatencyFrames) {}

void StreamSource::SetVolume(int volume) {
    _gain.store(static_cast<float>(std::clamp(volume, 0, 400)) / 100.0f);
}

void StreamSource::Render(float* stereo, int frames) noexcept {
    // This call's own frames are allowed on top of the limit: 6000 queued, a limit of 4800 and 480
    // frames drop 720, which leaves 4800 after the read.
    const int excess = _ring.AvailableFrames() - _maxLatencyFrames - frames;
    if (excess > 0) {
        float drop[64];
        for (int left = excess; left > 0;) {
            left -= _ring.Read(drop, std::min(left, 64 / _ring.Channels()));
        }
    }
    // Muting only zeroes the gain; the queue still drains, so unmuting resumes at the current
    // sound.
    const float gain = _muted.load(std::memory_order_relaxed) ? 0.0f : _gain.load(std::memory_order_relaxed);
    int read = 0;
    if (_ring.Channels() == 2) {
        read = _ring.Read(stereo, frames);
        for (int i = 0; i < read * 2; ++i) {
            stereo[i] *= gain;
        }
    } else {
        // Read mono into the second half of the buffer, then spread it out from the front.
        float* mono = stereo + frames;
        read = _ring.Read(mono, frames);
        // Writing never overtakes reading, since `2 * i + 1` is at most `frames + i`: with 4
        // frames, the last sample is read at 7 and written to 6 and 7.
        for (int i = 0; i < read; ++i) {
            const float sample = mono[i] * gain;
            stereo[2 * i] = sample;
            stereo[2 * i + 1] = sample;
        }
    }
    std::fill(stereo + read * 2, stereo + frames * 2, 0.0f);
}

}  // namespace Ulvane::Platform
