#pragma once
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioRingBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ulvane::Platform {

class FileAudioDevice;

// The system's sound card through SDL (any of its drivers; `SDL_AUDIODRIVER=dummy` or
// `disk` need no hardware). The microphone's own thread only queues what it hears; the
// speaker's thread delivers that to the input sink and then renders, so both run on one
// thread as the interface promises. A missing microphone is silence; a missing speaker
// turns the whole device into the silent stand-in of `FileAudioDevice`, at the same pace.
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;

    bool Start(AudioSource* output, AudioSink* input) override;
    void Stop() override;

    // Whether the real speaker and microphone opened (false before `Start`).
    bool HasSpeaker() const { return _speaker != 0; }
    bool HasMicrophone() const { return _microphone != 0; }

private:
    static void RenderCallback(void* self, std::uint8_t* stream, int length);
    static void CaptureCallback(void* self, std::uint8_t* stream, int length);

    AudioSource* _output = nullptr;
    AudioSink* _input = nullptr;
    std::uint32_t _speaker = 0;
    std::uint32_t _microphone = 0;
    bool _started = false;
    bool _subsystem = false;
    AudioRingBuffer _heard;
    std::vector<float> _in;
    std::unique_ptr<FileAudioDevice> _standIn;
};

}  // namespace Ulvane::Platform
