/*
 * Reduces each block of samples to a sum of squares and a largest value, then folds both into a
 * running mean square and a falling peak. `_meanSquare` belongs to the measuring thread, and
 * readers see only the two relaxed atomics, so neither side waits for the other.
 */
#include "platform/media/LevelMeter.h"

#include "platform/media/AudioFormat.h"

#include <algorithm>
#include <cmath>

namespace Ulvane::Platform {
namespace {

constexpr double SmoothingSeconds = 0.3;
constexpr double PeakHalfLifeSeconds = 0.5;

}  // namespace

void LevelMeter::Measure(const float* samples, int count) noexcept {
    double squares = 0;
    float peak = 0;
    for (int i = 0; i < count; ++i) {
        squares += static_cast<double>(samples[i]) * samples[i];
        peak = std::max(peak, std::abs(samples[i]));
    }
    Store(squares, peak, count);
}

void LevelMeter::Store(double blockSquares, float blockPeak, int count) noexcept {
    if (count <= 0) {
        return;
    }
    // Counted in mono samples at the common rate; interleaved input smooths a little faster.
    const double seconds = static_cast<double>(count) / AudioFormat::SampleRate;
    // The weight follows the block's length, so two 10 ms blocks smooth like one of 20 ms (about
    // 0.064).
    const double weight = 1.0 - std::exp(-seconds / SmoothingSeconds);
    _meanSquare += (blockSquares / count - _meanSquare) * weight;
    _rms.store(static_cast<float>(std::sqrt(_meanSquare)), std::memory_order_relaxed);
    const float held =
        _peak.load(std::memory_order_relaxed) * static_cast<float>(std::exp2(-seconds / PeakHalfLifeSeconds));
    _peak.store(std::max(held, blockPeak), std::memory_order_relaxed);
}

int LevelMeter::Level() const {
    // A full-scale sine has an RMS of 0.707, hence the √2; louder shapes stop at 255.
    const double scaled = std::min(1.0, static_cast<double>(Rms()) * std::sqrt(2.0)) * 255.0;
    return static_cast<int>(std::lround(scaled));
}

void LevelMeter::Reset() {
    _meanSquare = 0;
    _rms.store(0);
    _peak.store(0);
}

}  // namespace Ulvane::Platform
