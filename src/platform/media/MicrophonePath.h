#pragma once
#include "platform/media/AudioRingBuffer.h"
#include "platform/media/AudioSink.h"
#include "platform/media/LevelMeter.h"
#include "platform/media/StreamSource.h"
#include "platform/media/VoiceEffect.h"

#include <atomic>
#include <vector>

namespace Ulvane::Platform {

class AudioRecorder;

// Where the microphone's samples go, on the device's thread: the recording volume and the
// voice preset first, then the level meter, the sender's ring (for the channel), the
// recorder and, with in-ear monitoring on, the monitor source that the mixer plays back to
// the singer in the same device period (the device delivers input before it renders).
class MicrophonePath final : public AudioSink {
public:
    MicrophonePath();
    MicrophonePath(const MicrophonePath&) = delete;
    MicrophonePath& operator=(const MicrophonePath&) = delete;

    // 0..400, 100 = as captured. Any thread.
    void SetVolume(int volume);
    // A muted microphone delivers silence everywhere. Any thread.
    void SetMuted(bool muted) { _muted.store(muted); }
    void SetPreset(VoicePreset preset) { _effect.SetPreset(preset); }
    VoicePreset Preset() const { return _effect.Preset(); }
    // In-ear monitoring; add `Monitor()` to the mixer once. Any thread.
    void SetMonitoring(bool on) { _monitoring.store(on); }
    bool IsMonitoring() const { return _monitoring.load(); }
    AudioSource& Monitor() { return _monitor; }

    // While on, processed samples are kept (up to 1 s) for `ReadSent`. Any thread.
    void SetSending(bool on) { _sending.store(on); }
    // The channel's sender (one thread): up to `frames` processed mono samples.
    int ReadSent(float* mono, int frames) noexcept { return _sent.Read(mono, frames); }
    int SentAvailable() const { return _sent.AvailableFrames(); }

    // Main thread. Not owned; `Detach` before the recorder goes. Detaching waits until the
    // device's thread has let go of it.
    void AttachRecorder(AudioRecorder* recorder);
    void DetachRecorder();

    const LevelMeter& Level() const { return _level; }

    void Capture(const float* mono, int frames) noexcept override;

private:
    static constexpr int BlockFrames = 1024;

    VoiceEffect _effect;
    LevelMeter _level;
    StreamSource _monitor;
    AudioRingBuffer _sent;
    std::atomic<AudioRecorder*> _recorder{nullptr};
    std::atomic<int> _capturing{0};
    std::atomic<float> _gain{1.0f};
    std::atomic<bool> _muted{false};
    std::atomic<bool> _monitoring{false};
    std::atomic<bool> _sending{false};
    std::vector<float> _block;
};

}  // namespace Ulvane::Platform
