#pragma once
#include <span>
#include <vector>

namespace Ulvane::Platform {

// A test tone: a sine at a fixed frequency that continues its phase from call to call.
class SineGenerator {
public:
    explicit SineGenerator(double frequency, double amplitude = 0.5, int sampleRate = 48000);

    // Fills `frames` frames of `channels` interleaved samples, the same on every channel.
    void Fill(float* samples, int frames, int channels = 1);
    // `seconds` of the tone from phase 0.
    static std::vector<float> Tone(double frequency, double seconds, int channels = 1, double amplitude = 0.5);

private:
    double _step;
    double _amplitude;
    double _phase = 0;
};

// The frequency of a steady tone in `mono`, from the time between its first and last upward
// zero crossings (with hysteresis, so that noise near zero does not count); 0 when there are
// fewer than two.
double EstimateFrequency(std::span<const float> mono, int sampleRate = 48000);

}  // namespace Ulvane::Platform
