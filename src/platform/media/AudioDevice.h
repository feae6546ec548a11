#pragma once
#include "platform/media/AudioSink.h"
#include "platform/media/AudioSource.h"

namespace Ulvane::Platform {

// The sound card: pulls stereo output from one source and pushes mono microphone input to
// one sink, both at 48 kHz, on a thread of its own. A device that is missing behaves as
// silence: the input delivers zeros and the output is dropped, at the same pace.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts calling `output` and `input` (either may be null) on the device's thread; each
    // period the input is delivered before the output is pulled, so that monitoring stays one
    // period behind. Neither is owned and both must outlive `Stop`. False when already started.
    virtual bool Start(AudioSource* output, AudioSink* input) = 0;
    // After it returns, neither is called again. Safe to call when stopped.
    virtual void Stop() = 0;
};

}  // namespace Ulvane::Platform
