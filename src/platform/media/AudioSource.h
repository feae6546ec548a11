#pragma once

namespace Ulvane::Platform {

// Something that produces sound for the output: a media player, a remote voice, the
// microphone's monitor, or the mixer of all of them.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Fills `frames` stereo frames (interleaved, 48 kHz), writing silence where it has
    // nothing. Runs on the device's thread: it must not lock, allocate or block.
    virtual void Render(float* stereo, int frames) noexcept = 0;
};

}  // namespace Ulvane::Platform
