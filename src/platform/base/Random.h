#pragma once
#include <cstdint>
#include <random>

namespace Ulvane::Platform {

// All chance of the process comes from this generator, so that a test can seed it.
// Main thread only.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // A whole number in [minimum, maximum).
    static int Range(int minimum, int maximum);
    // A number in [0, 1).
    static double Value();
    static std::mt19937& Generator();
};

}  // namespace Ulvane::Platform
