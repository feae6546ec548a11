/*
 * Computes the whole tone in memory, one float sample per frame, and hands it to `WavWriter` in a
 * single call whose result goes back to the caller.
 */
#include "desktop/DemoVoice.h"

#include "platform/media/WavWriter.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Ulvane {

bool DemoVoice::Write(const std::string& path, double seconds) {
    constexpr int rate = 48000;
    constexpr double syllableSeconds = 0.6;
    const auto frames = static_cast<int>(seconds * rate);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int frame = 0; frame < frames; ++frame) {
        const double time = static_cast<double>(frame) / rate;
        const double phase = 2 * std::numbers::pi * Frequency * time;
        // Each syllable swells from 60 % to full and back; the first fades in over 50 ms.
        const double swell = 0.8 - 0.2 * std::cos(2 * std::numbers::pi * time / syllableSeconds);
        const double attack = std::min(1.0, time / 0.05);
        // The two sines sum to less than 1.3, so no sample exceeds 0.12 * 1.3 = 0.156; a fourfold
        // gain makes that 0.624, still under full scale.
        samples[static_cast<std::size_t>(frame)] =
            static_cast<float>(0.12 * attack * swell * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
    }
    return Platform::WavWriter::WriteFile(path, samples.data(), frames, 1, rate);
}

}  // namespace Ulvane
