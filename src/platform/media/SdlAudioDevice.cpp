/*
 * Plays and records through two SDL devices, each with its own callback. `Start` opens the speaker
 * first, adds the microphone when a sink is given, and falls back to a `FileAudioDevice` when no
 * speaker opens. Captured samples go into `_heard`; the speaker callback takes them out, hands
 * them to the sink and then asks the source for output. `Stop` undoes whichever of these parts
 * exist and must come before another `Start`.
 */
#include "platform/media/SdlAudioDevice.h"

#include "platform/base/Log.h"
#include "platform/media/AudioFormat.h"
#include "platform/media/FileAudioDevice.h"

#include <SDL.h>

#include <algorithm>

namespace Ulvane::Platform {
namespace {

constexpr int PeriodFrames = 480;
// The largest period a driver may ask for; beyond it the microphone's share is silence.
constexpr int MaxPeriodFrames = 8192;

}  // namespace

SdlAudioDevice::SdlAudioDevice() : _heard(1, AudioFormat::SampleRate / 10), _in(MaxPeriodFrames) {}

SdlAudioDevice::~SdlAudioDevice() {
    Stop();
}

bool SdlAudioDevice::Start(AudioSource* output, AudioSink* input) {
    if (_started) {
        return false;
    }
    _output = output;
    _input = input;
    // Set before anything opens, so that `Stop` cleans up after a partial start and after the
    // fallback too.
    _started = true;
    _subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (_subsystem) {
        SDL_AudioSpec wanted{};
        wanted.freq = AudioFormat::SampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = AudioFormat::OutputChannels;
        wanted.samples = PeriodFrames;
        wanted.callback = &SdlAudioDevice::RenderCallback;
        wanted.userdata = this;
        SDL_AudioSpec got{};
        // With no allowed changes SDL converts to the format asked for, so the callbacks can rely
        // on float samples and the channel counts set here.
        _speaker = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
        if (_speaker != 0 && input != nullptr) {
            wanted.channels = AudioFormat::InputChannels;
            wanted.callback = &SdlAudioDevice::CaptureCallback;
            _microphone = SDL_OpenAudioDevice(nullptr, 1, &wanted, &got, 0);
            if (_microphone == 0) {
                Log::Warning("no microphone ({}); it stays silent", SDL_GetError());
            }
        }
    }
    if (_speaker == 0) {
        Log::Warning("no speaker ({}); sound runs silently", _subsystem ? SDL_GetError() : "no audio subsystem");
        _standIn = std::make_unique<FileAudioDevice>(FileAudioDevice::Options{});
        return _standIn->Start(output, input);
    }
    // SDL opens devices paused. The microphone runs first, so that the queue can start filling
    // before the speaker asks.
    if (_microphone != 0) {
        SDL_PauseAudioDevice(_microphone, 0);
    }
    SDL_PauseAudioDevice(_speaker, 0);
    return true;
}

void SdlAudioDevice::Stop() {
    if (!_started) {
        return;
    }
    // Closing waits for a callback in progress, so nothing is called after this.
    if (_microphone != 0) {
        SDL_CloseAudioDevice(_microphone);
        _microphone = 0;
    }
    if (_speaker != 0) {
        SDL_CloseAudioDevice(_speaker);
        _speaker = 0;
    }
    if (_standIn) {
        _standIn->Stop();
        _standIn.reset();
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
    }
    // Both callbacks have ended by here, so the queue and the pointers can be reset without a
    // lock.
    _heard.Clear();
    _started = false;
    _output = nullptr;
    _input = nullptr;
}

void SdlAudioDevice::CaptureCallback(void* self, std::uint8_t* stream, int length) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    // The queue has one channel, so one float counts as one frame: 1920 bytes are 480 frames.
    device._heard.Write(reinterpret_cast<const float*>(stream), length / static_cast<int>(sizeof(float)));
}

void SdlAudioDevice::RenderCallback(void* self, std::uint8_t* stream, int length) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = length / static_cast<int>(sizeof(float) * AudioFormat::OutputChannels);
    if (device._input != nullptr) {
        const int wanted = std::min(frames, MaxPeriodFrames);
        // Two clocks drift apart; what the microphone heard beyond a few periods is dropped
        // so that its delay stays short.
        while (device._heard.AvailableFrames() > wanted * 3) {
            // With 480 wanted and 2000 queued, two blocks go: 1520 is still above 1440, 1040 is
            // not.
            device._heard.Read(device._in.data(), wanted);
        }
        const int read = device._heard.Read(device._in.data(), wanted);
        // A short or missing microphone still yields a full block, with zeros after what was read.
        std::fill(device._in.begin() + read, device._in.begin() + wanted, 0.0f);
        device._input->Capture(device._in.data(), wanted);
    }
    if (device._output != nullptr) {
        device._output->Render(out, frames);
    } else {
        std::fill_n(out, frames * AudioFormat::OutputChannels, 0.0f);
    }
}

}  // namespace Ulvane::Platform
