#pragma once
#include <atomic>

namespace Ulvane::Platform {

// Loudness of one stream: a smoothed RMS (about 0.3 s) and a decaying peak. The audio
// thread measures; any thread reads.
class LevelMeter {
public:
    // Audio thread: takes `count` samples (any interleaving; the meter does not care).
    void Measure(const float* samples, int count) noexcept;

    float Rms() const { return _rms.load(std::memory_order_relaxed); }
    float Peak() const { return _peak.load(std::memory_order_relaxed); }
    // 0 (silent) to 255 (a full-scale sine), from the RMS.
    int Level() const;
    // Only while nothing measures.
    void Reset();

private:
    void Store(double blockSquares, float blockPeak, int count) noexcept;

    std::atomic<float> _rms{0};
    std::atomic<float> _peak{0};
    double _meanSquare = 0;  // audio thread only
};

}  // namespace Ulvane::Platform
