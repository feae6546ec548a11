#pragma once

namespace Ulvane::Platform {

// What the microphone's samples go to.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Takes `frames` mono samples at 48 kHz. Runs on the device's thread: it must not
    // lock, allocate or block.
    virtual void Capture(const float* mono, int frames) noexcept = 0;
};

}  // namespace Ulvane::Platform
