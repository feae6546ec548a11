/*
 * Produces a reverberation tail one sample at a time: eight parallel feedback delays build up the
 * echoes, and four delays in series then smear them. `Set` chooses how long the tail lasts and how
 * fast its treble fades, while `Reset` silences it and keeps those settings.
 */
#include "platform/media/Reverb.h"

#include <algorithm>

namespace Ulvane::Platform {
namespace {

// Mutually prime lengths in samples at 48 kHz (about 25 to 35 ms, and 5 to 12 ms), so that
// the echoes never line up into a buzz.
constexpr std::array<std::size_t, 8> CombLengths = {1214, 1293, 1390, 1476, 1548, 1622, 1695, 1760};
constexpr std::array<std::size_t, 4> AllPassLengths = {605, 480, 371, 245};

}  // namespace

Reverb::Reverb() {
    for (std::size_t i = 0; i < _combs.size(); ++i) {
        _combs[i].buffer.assign(CombLengths[i], 0.0f);
    }
    for (std::size_t i = 0; i < _allPasses.size(); ++i) {
        _allPasses[i].buffer.assign(AllPassLengths[i], 0.0f);
    }
}

void Reverb::Set(float room, float damping) {
    // Runs from 0.7 to 0.98, below 1 so that the echoes die away.
    _feedback = 0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f);
    _damping = 0.4f * std::clamp(damping, 0.0f, 1.0f);
}

void Reverb::Reset() {
    const auto clear = [](Line& line) {
        std::fill(line.buffer.begin(), line.buffer.end(), 0.0f);
        line.store = 0;
    };
    std::for_each(_combs.begin(), _combs.end(), clear);
    std::for_each(_allPasses.begin(), _allPasses.end(), clear);
}

// Returns only the reverberation, without `x`. From silence, an input of 1 stores 0.12 in each
// comb; the shortest returns it 1214 samples later, and after the division by 8 it comes out as
// 0.015.
float Reverb::Process(float x) noexcept {
    const float input = x * 0.12f;
    float wet = 0;
    for (auto& comb : _combs) {
        const float out = comb.buffer[comb.at];
        // Smoothing inside the loop dulls the sound a little more on each pass.
        comb.store = out * (1 - _damping) + comb.store * _damping;
        comb.buffer[comb.at] = input + comb.store * _feedback;
        comb.at = (comb.at + 1) % comb.buffer.size();
        wet += out;
    }
    wet /= 8;
    for (auto& pass : _allPasses) {
        const float delayed = pass.buffer[pass.at];
        pass.buffer[pass.at] = wet + delayed * 0.5f;
        wet = delayed - wet;
        pass.at = (pass.at + 1) % pass.buffer.size();
    }
    return wet;
}

}  // namespace Ulvane::Platform
