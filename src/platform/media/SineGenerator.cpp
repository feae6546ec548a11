/*
 * Makes sine tones and measures the frequency of one. `Fill` advances a phase kept between calls,
 * `Tone` runs a fresh generator once, and `EstimateFrequency` works back from samples alone.
 */
#include "platform/media/SineGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ulvane::Platform {

SineGenerator::SineGenerator(double frequency, double amplitude, int sampleRate)
    : _step(2.0 * std::numbers::pi * frequency / sampleRate), _amplitude(amplitude) {}

void SineGenerator::Fill(float* samples, int frames, int channels) {
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<float>(_amplitude * std::sin(_phase));
        std::fill_n(samples + static_cast<std::ptrdiff_t>(i) * channels, channels, value);
        // Wrapping keeps the phase small, so that a long tone does not lose precision as it runs.
        _phase = std::fmod(_phase + _step, 2.0 * std::numbers::pi);
    }
}

std::vector<float> SineGenerator::Tone(double frequency, double seconds, int channels, double amplitude) {
    const auto frames = static_cast<int>(std::lround(seconds * 48000));
    std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
    SineGenerator(frequency, amplitude).Fill(samples.data(), frames, channels);
    return samples;
}

double EstimateFrequency(std::span<const float> mono, int sampleRate) {
    float peak = 0;
    for (const float sample : mono) {
        peak = std::max(peak, std::abs(sample));
    }
    const float threshold = peak * 0.1f;
    bool low = false;
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (std::size_t i = 1; i < mono.size(); ++i) {
        if (mono[i] < -threshold) {
            low = true;
        }
        // A crossing counts only if the signal has dipped below a tenth of the peak, negated,
        // since the last one.
        if (low && mono[i - 1] <= 0 && mono[i] > 0) {
            // A straight line between the two samples places the crossing: -0.1 then 0.3 gives
            // 0.25 of a sample past `i - 1`.
            const double at = static_cast<double>(i - 1) + mono[i - 1] / (mono[i - 1] - mono[i]);
            if (first < 0) {
                first = at;
            }
            last = at;
            ++crossings;
            low = false;
        }
    }
    if (crossings < 2 || last <= first) {
        return 0;
    }
    // Crossings bound one period fewer than their number: 11 of them spread over 1200 samples at
    // 48000 give 400 Hz.
    return (crossings - 1) * sampleRate / (last - first);
}

}  // namespace Ulvane::Platform
