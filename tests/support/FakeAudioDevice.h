#pragma once
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioFormat.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace Ulvane::Testing {

// A sound card stepped by hand: each `Step` delivers queued microphone samples (silence when
// none are queued), then pulls the output and keeps it. Runs on the test's thread.
class FakeAudioDevice final : public Platform::AudioDevice {
public:
    bool Start(Platform::AudioSource* output, Platform::AudioSink* input) override {
        if (_started) {
            return false;
        }
        _started = true;
        _output = output;
        _input = input;
        return true;
    }
    void Stop() override {
        _started = false;
        _output = nullptr;
        _input = nullptr;
    }

    void QueueInput(const std::vector<float>& mono) { _queued.insert(_queued.end(), mono.begin(), mono.end()); }

    // One device period of `frames` frames (480 is 10 ms).
    void Step(int frames = 480) {
        if (!_started) {
            return;
        }
        std::vector<float> in(static_cast<std::size_t>(frames), 0.0f);
        const auto count = std::min<std::size_t>(in.size(), _queued.size());
        std::copy_n(_queued.begin(), count, in.begin());
        _queued.erase(_queued.begin(), _queued.begin() + static_cast<std::ptrdiff_t>(count));
        if (_input != nullptr) {
            _input->Capture(in.data(), frames);
        }
        std::vector<float> out(static_cast<std::size_t>(frames) * Platform::AudioFormat::OutputChannels, 0.0f);
        if (_output != nullptr) {
            _output->Render(out.data(), frames);
        }
        _played.insert(_played.end(), out.begin(), out.end());
    }
    void StepMs(int ms) {
        for (int i = 0; i < ms / 10; ++i) {
            Step(480);
        }
    }

    // Everything the output gave, stereo interleaved.
    const std::vector<float>& Played() const { return _played; }
    std::vector<float> PlayedChannel(int channel) const {
        std::vector<float> side;
        for (std::size_t i = static_cast<std::size_t>(channel); i < _played.size(); i += 2) {
            side.push_back(_played[i]);
        }
        return side;
    }
    void ClearPlayed() { _played.clear(); }

private:
    bool _started = false;
    Platform::AudioSource* _output = nullptr;
    Platform::AudioSink* _input = nullptr;
    std::deque<float> _queued;
    std::vector<float> _played;
};

}  // namespace Ulvane::Testing
