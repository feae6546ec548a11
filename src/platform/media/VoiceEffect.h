#pragma once
#include "platform/media/Biquad.h"
#include "platform/media/Reverb.h"

#include <array>
#include <atomic>
#include <vector>

namespace Ulvane::Platform {

// The voice presets of the microphone path, in the order the room's sheet offers them.
enum class VoicePreset { Off, Ktv, VocalConcert, Studio, Phonograph, Spacial, Ethereal, Popular, RhythmAndBlues };

// Shapes the singer's voice on the device's thread: filters, a compressor, a chorus, an
// echo and a room, set up per preset. Every buffer is allocated by the constructor.
class VoiceEffect {
public:
    VoiceEffect();

    // Any thread; takes effect at the next block, from a clean state.
    void SetPreset(VoicePreset preset) { _wanted.store(preset); }
    VoicePreset Preset() const { return _wanted.load(); }

    // Device thread: `frames` mono samples in place.
    void Process(float* mono, int frames) noexcept;

private:
    void Apply(VoicePreset preset) noexcept;

    std::atomic<VoicePreset> _wanted{VoicePreset::Off};
    VoicePreset _applied = VoicePreset::Off;
    std::array<Biquad, 3> _filters;
    float _drive = 0;  // soft clipping, 0 = none
    // Compressor.
    float _threshold = 1;
    float _ratio = 1;
    float _makeUp = 1;
    float _envelope = 0;
    // Chorus: a short delay swept by a slow sine.
    std::vector<float> _chorusLine;
    std::size_t _chorusAt = 0;
    double _chorusPhase = 0;
    float _chorusMix = 0;
    // Echo.
    std::vector<float> _echoLine;
    std::size_t _echoAt = 0;
    std::size_t _echoDelay = 0;
    float _echoFeedback = 0;
    float _echoMix = 0;
    // Room.
    Reverb _reverb;
    float _reverbMix = 0;
};

}  // namespace Ulvane::Platform
