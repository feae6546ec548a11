/*
 * Turns a tween value into a label position, fixing the strip width, overflow and speed on the
 * first call and reusing them afterwards.
 */
#include "room/screens/main/MarqueeScroll.h"

#include <cmath>
#include <limits>

namespace Ulvane {

float MarqueeScroll::Position(float x, float labelWidth) {
    if (_width == -1) {
        _width = static_cast<int>(labelWidth);
        _delta = static_cast<int>(_realWidth) - _width;
        // An overflow of 150 gives speed 15, which covers it in the 10 units from x = 5 to 15.
        _speed = _delta >= 100 ? _delta / 10 : 10;
    }
    // A text that fits has no period to swing over: it stays where it starts.
    if (_delta <= 0) {
        return 0;
    }
    float offset = 0;
    if (x < 5) {
        offset = 0;
    } else if (x >= 15 && _speed > 10) {
        offset = static_cast<float>(_delta);
    } else {
        offset = (x - 5) * static_cast<float>(_speed);
    }
    const float delta = static_cast<float>(_delta);
    const float q = offset / delta;
    // Odd passes run back: with overflow 50 and speed 10, x = 8 gives -30, x = 10 gives -50 and x
    // = 12 gives -30 again.
    const bool even = static_cast<long long>(q) % 2 == 0;
    if (q == std::numeric_limits<float>::infinity() || even) {
        return std::fmod(-offset, delta);
    }
    return std::fmod(offset, delta) - delta;
}

}  // namespace Ulvane
