/*
 * Evaluates one formula per curve, each running from 0 at the start to 1 at the end, apart from
 * rounding.
 */
#include "platform/engine/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ulvane::Platform {

double ApplyEase(Ease ease, double t) {
    // Times outside the range hold the end values, so no curve overshoots.
    t = std::clamp(t, 0.0, 1.0);
    constexpr double pi = std::numbers::pi;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump.
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
    }
    return t;
}

}  // namespace Ulvane::Platform
