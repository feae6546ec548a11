/*
 * Plays the part of the audio hardware on a thread of its own, handing each period of input to the
 * sink and then asking the source for output.
 */
#pragma once
#include "platform/media/AudioDevice.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace Ulvane::Bench {

using Clock = std::chrono::steady_clock;
using Platform::AudioDevice;
using Platform::AudioSink;
using Platform::AudioSource;

// A sound card in real time: every 10 ms by the steady clock, the microphone's period, then
// the output's, with hooks to make the input and look at the output.
class BenchDevice final : public AudioDevice {
public:
    // Both hooks run on the device's thread, so set them before Start.
    std::function<void(float*, int, Clock::time_point)> makeInput;
    std::function<void(const float*, int, Clock::time_point)> seeOutput;

    bool Start(AudioSource* output, AudioSink* input) override {
        _running = true;
        _thread = std::thread([this, output, input] {
            // 480 samples in 10 ms is 48 kHz; the output buffer holds two values for each.
            constexpr int Period = 480;
            std::vector<float> in(Period);
            std::vector<float> out(Period * 2);
            auto next = Clock::now();
            while (_running) {
                // Counted from the last deadline and not from now, so a late period does not shift
                // the ones after it.
                next += std::chrono::milliseconds(10);
                std::this_thread::sleep_until(next);
                const auto now = Clock::now();
                std::fill(in.begin(), in.end(), 0.0f);
                if (makeInput) {
                    makeInput(in.data(), Period, now);
                }
                input->Capture(in.data(), Period);
                output->Render(out.data(), Period);
                if (seeOutput) {
                    seeOutput(out.data(), Period, Clock::now());
                }
            }
        });
        return true;
    }
    // Waits for the current period to end. It must run before the device is destroyed, as
    // destroying a joinable thread ends the program.
    void Stop() override {
        _running = false;
        if (_thread.joinable()) {
            _thread.join();
        }
    }

private:
    std::atomic<bool> _running = false;
    std::thread _thread;
};

}  // namespace Ulvane::Bench
