/*
 * Computes the coefficients that Process applies to each sample. Each shape fills in its own set,
 * and all of them share the final division by `a0`. Set leaves the filter's delayed values alone,
 * so only Reset clears the sound still held in them.
 */
#include "platform/media/Biquad.h"

#include "platform/media/AudioFormat.h"

#include <cmath>
#include <numbers>

namespace Ulvane::Platform {

void Biquad::Set(Shape shape, double frequency, double gainDb, double q) {
    // The angle per sample: 12000 Hz at 48 kHz gives pi / 2. `q` is a divisor below and must not
    // be zero.
    const double w = 2.0 * std::numbers::pi * frequency / AudioFormat::SampleRate;
    const double cosine = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    // Dividing by 40 gives the square root of the amplitude gain. Peak multiplies by `a` above and
    // divides by it below, so its centre reaches a * a: 6 dB gives 1.41 and a gain of about 2.
    const double a = std::pow(10.0, gainDb / 40.0);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (shape) {
        case Shape::Pass:
            break;
        case Shape::LowPass:
            b0 = (1 - cosine) / 2, b1 = 1 - cosine, b2 = (1 - cosine) / 2;
            a0 = 1 + alpha, a1 = -2 * cosine, a2 = 1 - alpha;
            break;
        case Shape::HighPass:
            b0 = (1 + cosine) / 2, b1 = -(1 + cosine), b2 = (1 + cosine) / 2;
            a0 = 1 + alpha, a1 = -2 * cosine, a2 = 1 - alpha;
            break;
        case Shape::Peak:
            b0 = 1 + alpha * a, b1 = -2 * cosine, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cosine, a2 = 1 - alpha / a;
            break;
        case Shape::LowShelf: {
            const double root = 2 * std::sqrt(a) * alpha;
            b0 = a * ((a + 1) - (a - 1) * cosine + root), b1 = 2 * a * ((a - 1) - (a + 1) * cosine),
            b2 = a * ((a + 1) - (a - 1) * cosine - root);
            a0 = (a + 1) + (a - 1) * cosine + root, a1 = -2 * ((a - 1) + (a + 1) * cosine),
            a2 = (a + 1) + (a - 1) * cosine - root;
            break;
        }
        case Shape::HighShelf: {
            const double root = 2 * std::sqrt(a) * alpha;
            b0 = a * ((a + 1) + (a - 1) * cosine + root), b1 = -2 * a * ((a - 1) + (a + 1) * cosine),
            b2 = a * ((a + 1) + (a - 1) * cosine - root);
            a0 = (a + 1) - (a - 1) * cosine + root, a1 = 2 * ((a - 1) - (a + 1) * cosine),
            a2 = (a + 1) - (a - 1) * cosine - root;
            break;
        }
    }
    // Process has no `a0` term, so the other coefficients are scaled to make it 1.
    _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0, _a1 = a1 / a0, _a2 = a2 / a0;
}

}  // namespace Ulvane::Platform
