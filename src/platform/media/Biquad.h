#pragma once

namespace Ulvane::Platform {

// One second-order filter section (the usual cookbook shapes), for the voice presets.
// Setting it up may happen on any thread that owns it; `Process` allocates nothing.
class Biquad {
public:
    enum class Shape { Pass, LowPass, HighPass, Peak, LowShelf, HighShelf };

    // `frequency` in Hz at 48 kHz; `gainDb` for the peak and shelves; `q` the sharpness.
    void Set(Shape shape, double frequency, double gainDb = 0, double q = 0.707);
    void Reset() { _z1 = _z2 = 0; }

    float Process(float x) noexcept {
        const double y = _b0 * x + _z1;
        _z1 = _b1 * x - _a1 * y + _z2;
        _z2 = _b2 * x - _a2 * y;
        return static_cast<float>(y);
    }

private:
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _z1 = 0, _z2 = 0;
};

}  // namespace Ulvane::Platform
