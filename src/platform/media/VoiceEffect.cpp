/*
 * Runs mono voice samples through a fixed chain: three filters, soft clipping, a compressor, a
 * chorus, an echo and a reverb, then a clamp to -1..1. A preset is an entry of plain settings,
 * which `Apply` turns into coefficients and gains while clearing what the stages remember.
 * `Process` calls it on the device's thread when the wanted preset differs from the applied one,
 * so the atomic preset is all that crosses threads. The delay lines are rings whose write
 * positions carry over from block to block.
 */
#include "platform/media/VoiceEffect.h"

#include "platform/media/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ulvane::Platform {
namespace {

// Has to stay longer than the chorus's longest delay, 25 ms, plus the neighbouring sample it
// interpolates with.
constexpr std::size_t ChorusFrames = AudioFormat::SampleRate / 25;  // 40 ms
constexpr std::size_t EchoFrames = AudioFormat::SampleRate;         // 1 s

struct Filter {
    Biquad::Shape shape = Biquad::Shape::Pass;
    double frequency = 1000;
    double gainDb = 0;
};

// The defaults are neutral: a drive, mix or delay of zero, or a ratio of 1, makes `Process` skip
// that stage, so a preset names only what it uses. Designated initialisers must follow the order
// of these fields.
struct PresetSettings {
    std::array<Filter, 3> filters{};
    float drive = 0;
    float thresholdDb = 0;
    float ratio = 1;
    float makeUpDb = 0;
    float chorusMix = 0;
    int echoMs = 0;
    float echoFeedback = 0;
    float echoMix = 0;
    float room = 0;
    float damping = 0;
    float reverbMix = 0;
};

PresetSettings SettingsOf(VoicePreset preset) {
    using enum Biquad::Shape;
    switch (preset) {
        case VoicePreset::Off:
            return {};
        case VoicePreset::Ktv:  // a lively room with a short slap
            return {.echoMs = 90,
                    .echoFeedback = 0.2f,
                    .echoMix = 0.15f,
                    .room = 0.75f,
                    .damping = 0.4f,
                    .reverbMix = 0.3f};
        case VoicePreset::VocalConcert:  // a hall: long and open
            return {.filters = {Filter{HighPass, 120}}, .room = 0.9f, .damping = 0.3f, .reverbMix = 0.4f};
        case VoicePreset::Studio:  // a dry booth with presence
            return {.filters = {Filter{Peak, 3000, 3}},
                    .thresholdDb = -20,
                    .ratio = 2,
                    .makeUpDb = 3,
                    .room = 0.4f,
                    .damping = 0.6f,
                    .reverbMix = 0.12f};
        case VoicePreset::Phonograph:  // a narrow, slightly broken horn
            return {.filters = {Filter{HighPass, 400}, Filter{LowPass, 3000}, Filter{Peak, 1500, 4}}, .drive = 3};
        case VoicePreset::Spacial:  // long echoes in a wide room
            return {.echoMs = 280,
                    .echoFeedback = 0.45f,
                    .echoMix = 0.35f,
                    .room = 0.8f,
                    .damping = 0.3f,
                    .reverbMix = 0.2f};
        case VoicePreset::Ethereal:  // airy, doubled, endless tail
            return {.filters = {Filter{HighShelf, 6000, 4}},
                    .chorusMix = 0.4f,
                    .room = 0.97f,
                    .damping = 0.2f,
                    .reverbMix = 0.55f};
        case VoicePreset::Popular:  // close and even, bright
            return {.filters = {Filter{Peak, 3500, 4}, Filter{HighPass, 90}},
                    .thresholdDb = -18,
                    .ratio = 4,
                    .makeUpDb = 6,
                    .room = 0.6f,
                    .damping = 0.5f,
                    .reverbMix = 0.12f};
        case VoicePreset::RhythmAndBlues:  // warm and thick
            return {.filters = {Filter{LowShelf, 200, 5}},
                    .chorusMix = 0.3f,
                    .room = 0.7f,
                    .damping = 0.5f,
                    .reverbMix = 0.2f};
    }
    return {};
}

// Decibels to an amplitude factor: 0 gives 1, -20 gives 0.1 and 6 gives about 2.
float FromDb(float db) {
    return std::pow(10.0f, db / 20.0f);
}

}  // namespace

VoiceEffect::VoiceEffect() : _chorusLine(ChorusFrames, 0.0f), _echoLine(EchoFrames, 0.0f) {}

// Clears the envelope and both delay lines so that no tail of the old preset sounds through the
// new one. The ring positions and the chorus phase stay where they are, which makes no difference
// in lines full of zeros.
void VoiceEffect::Apply(VoicePreset preset) noexcept {
    const auto settings = SettingsOf(preset);
    for (std::size_t i = 0; i < _filters.size(); ++i) {
        const auto& filter = settings.filters[i];
        _filters[i].Set(filter.shape, filter.frequency, filter.gainDb);
        _filters[i].Reset();
    }
    _drive = settings.drive;
    _threshold = FromDb(settings.thresholdDb);
    _ratio = settings.ratio;
    _makeUp = FromDb(settings.makeUpDb);
    _envelope = 0;
    _chorusMix = settings.chorusMix;
    std::fill(_chorusLine.begin(), _chorusLine.end(), 0.0f);
    // Must not exceed `EchoFrames`, or the index computed in `Process` could drop below zero; the
    // longest preset uses 280 ms of the 1 s.
    _echoDelay = static_cast<std::size_t>(AudioFormat::MsToFrames(settings.echoMs));
    _echoFeedback = settings.echoFeedback;
    _echoMix = settings.echoMix;
    std::fill(_echoLine.begin(), _echoLine.end(), 0.0f);
    _reverb.Set(settings.room, settings.damping);
    _reverb.Reset();
    _reverbMix = settings.reverbMix;
    _applied = preset;
}

void VoiceEffect::Process(float* mono, int frames) noexcept {
    // Relaxed order is enough, as nothing but the value itself is handed over. Read once, so a
    // change made during this block waits for the next.
    const auto wanted = _wanted.load(std::memory_order_relaxed);
    if (wanted != _applied) {
        Apply(wanted);
    }
    // Off leaves the samples exactly as they came, without the final clamp.
    if (_applied == VoicePreset::Off) {
        return;
    }
    // The envelope follows in about 5 ms and lets go in about 100 ms.
    const float attack = 1.0f - std::exp(-1.0f / (0.005f * AudioFormat::SampleRate));
    const float release = 1.0f - std::exp(-1.0f / (0.1f * AudioFormat::SampleRate));
    // Phase step per sample of a 0.8 Hz sine: one sweep takes 1.25 s.
    const double sweep = 2.0 * std::numbers::pi * 0.8 / AudioFormat::SampleRate;
    for (int i = 0; i < frames; ++i) {
        float x = mono[i];
        for (auto& filter : _filters) {
            x = filter.Process(x);
        }
        // Dividing by tanh(drive) keeps full scale at full scale: with a drive of 3, 1 stays 1
        // while 0.1 rises to about 0.29.
        if (_drive > 0) {
            x = std::tanh(x * _drive) / std::tanh(_drive);
        }
        if (_ratio > 1) {
            const float level = std::abs(x);
            _envelope += (level - _envelope) * (level > _envelope ? attack : release);
            // The excess over the threshold, in decibels, is divided by the ratio: at a ratio of
            // 2, an envelope of 4 times the threshold gives a gain of 4^-0.5 = 0.5, which brings
            // the level to twice the threshold.
            if (_envelope > _threshold) {
                x *= std::pow(_envelope / _threshold, 1.0f / _ratio - 1.0f);
            }
            x *= _makeUp;
        }
        if (_chorusMix > 0) {
            _chorusLine[_chorusAt] = x;
            // 10 to 25 ms behind, read between samples.
            const double delay =
                0.0175 * AudioFormat::SampleRate + 0.0075 * AudioFormat::SampleRate * std::sin(_chorusPhase);
            _chorusPhase = std::fmod(_chorusPhase + sweep, 2.0 * std::numbers::pi);
            // Adding `ChorusFrames` keeps the position positive for the cast even when the write
            // place is near the start of the ring; the modulo below wraps it back.
            const double at = static_cast<double>(_chorusAt) + ChorusFrames - delay;
            const auto whole = static_cast<std::size_t>(at);
            const auto fraction = static_cast<float>(at - static_cast<double>(whole));
            const float a = _chorusLine[whole % ChorusFrames];
            const float b = _chorusLine[(whole + 1) % ChorusFrames];
            x = x * (1 - _chorusMix * 0.5f) + (a + (b - a) * fraction) * _chorusMix;
            _chorusAt = (_chorusAt + 1) % ChorusFrames;
        }
        if (_echoDelay > 0) {
            const float delayed = _echoLine[(_echoAt + EchoFrames - _echoDelay) % EchoFrames];
            // The line stores its own delayed output too, so echoes repeat. With 280 ms, mix 0.35
            // and feedback 0.45, a sound returns at 0.35, then at about 0.16 after 560 ms. The
            // feedback must stay below 1 for them to die away.
            _echoLine[_echoAt] = x + delayed * _echoFeedback;
            _echoAt = (_echoAt + 1) % EchoFrames;
            x += delayed * _echoMix;
        }
        if (_reverbMix > 0) {
            // The dry voice gives up only half the mix: 0.3 leaves 0.85 of it and adds 0.6 of the
            // reverb's output. Such sums can pass full scale, hence the clamp.
            x = x * (1 - _reverbMix * 0.5f) + _reverb.Process(x) * _reverbMix * 2;
        }
        mono[i] = std::clamp(x, -1.0f, 1.0f);
    }
}

}  // namespace Ulvane::Platform
