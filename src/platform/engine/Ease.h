#pragma once

namespace Ulvane::Platform {

// Curves that map a time fraction in [0, 1] to a value fraction.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine };

double ApplyEase(Ease ease, double t);

}  // namespace Ulvane::Platform
