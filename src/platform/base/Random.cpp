/*
 * Draws numbers from one process-wide Mersenne Twister, seeded from the random device until Seed
 * replaces it.
 */
#include "platform/base/Random.h"

namespace Ulvane::Platform {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minimum, int maximum) {
    if (maximum <= minimum) {
        return minimum;
    }
    // Both bounds are inclusive here: Range(1, 7) gives 1 to 6.
    return std::uniform_int_distribution<int>(minimum, maximum - 1)(Generator());
}

double Random::Value() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(Generator());
}

}  // namespace Ulvane::Platform
