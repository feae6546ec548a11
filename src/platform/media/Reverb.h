#pragma once
#include <array>
#include <vector>

namespace Ulvane::Platform {

// A room for one voice: eight damped feedback combs in parallel, then four all-passes in
// series. Its delay lines are allocated by the constructor; `Process` allocates nothing.
class Reverb {
public:
    Reverb();

    // `room` 0..1 (how long the tail rings), `damping` 0..1 (how fast its highs die).
    void Set(float room, float damping);
    void Reset();
    // The wet sound of one input sample.
    float Process(float x) noexcept;

private:
    struct Line {
        std::vector<float> buffer;
        std::size_t at = 0;
        float store = 0;
    };
    std::array<Line, 8> _combs;
    std::array<Line, 4> _allPasses;
    float _feedback = 0.8f;
    float _damping = 0.3f;
};

}  // namespace Ulvane::Platform
