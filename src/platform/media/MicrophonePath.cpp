/*
 * Takes each captured buffer through gain, voice effect and level meter, then to whichever outputs
 * are on, all from one scratch block. `SetVolume` and `AttachRecorder` only store atomics, which
 * `Capture` picks up later. `_capturing` counts captures in progress, and `DetachRecorder` relies
 * on it.
 */
#include "platform/media/MicrophonePath.h"

#include "platform/media/AudioFormat.h"
#include "platform/media/AudioRecorder.h"

#include <algorithm>
#include <thread>

namespace Ulvane::Platform {

// The monitor keeps at most 20 ms, so that a late device period never grows the delay.
MicrophonePath::MicrophonePath()
    : _monitor(1, AudioFormat::FrameSamples), _sent(1, AudioFormat::SampleRate), _block(BlockFrames) {}

void MicrophonePath::SetVolume(int volume) {
    _gain.store(static_cast<float>(std::clamp(volume, 0, 400)) / 100.0f);
}

void MicrophonePath::AttachRecorder(AudioRecorder* recorder) {
    _recorder.store(recorder);
}

void MicrophonePath::DetachRecorder() {
    // Clear the pointer before waiting: a capture that starts later loads null, so only those
    // already counted can still hold the recorder. Called from inside `Capture`, this would wait
    // for itself forever.
    _recorder.store(nullptr);
    while (_capturing.load() != 0) {
        std::this_thread::yield();
    }
}

void MicrophonePath::Capture(const float* mono, int frames) noexcept {
    _capturing.fetch_add(1);
    // Muting scales by zero rather than skipping the work, so the outputs keep receiving as many
    // frames as the device delivered.
    const float gain = _muted.load(std::memory_order_relaxed) ? 0.0f : _gain.load(std::memory_order_relaxed);
    for (int done = 0; done < frames; done += BlockFrames) {
        const int count = std::min(BlockFrames, frames - done);
        for (int i = 0; i < count; ++i) {
            _block[i] = mono[done + i] * gain;
        }
        _effect.Process(_block.data(), count);
        _level.Measure(_block.data(), count);
        if (_sending.load(std::memory_order_relaxed)) {
            _sent.Write(_block.data(), count);
        }
        if (auto* recorder = _recorder.load()) {
            recorder->Write(_block.data(), count);
        }
        if (_monitoring.load(std::memory_order_relaxed)) {
            _monitor.Write(_block.data(), count);
        }
    }
    _capturing.fetch_sub(1);
}

}  // namespace Ulvane::Platform
