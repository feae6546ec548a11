#pragma once
#include "platform/media/OpusFrameDecoder.h"

#include <array>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

namespace Ulvane::Platform {

// Turns the channel's 20 ms Opus frames, as they arrive (late, early, twice, out of order
// or never), into a steady stream. It holds frames back by a target delay that follows the
// measured arrival jitter, puts them back in sequence order, and conceals a missing frame
// with the codec's own guess. Time is counted in samples of the playout clock, which the
// caller gives, so that it can be stepped by hand. One thread; after construction nothing
// allocates.
class JitterBuffer {
public:
    struct Settings {
        int minDelayFrames = 2;   // 40 ms
        int maxDelayFrames = 12;  // 240 ms
        // Concealed frames in a row before an empty buffer goes silent and waits to refill.
        int maxConcealedFrames = 3;
    };

    enum class Outcome { Decoded, Concealed, Silence };

    struct Counters {
        std::uint64_t decoded = 0;
        std::uint64_t concealed = 0;
        std::uint64_t late = 0;       // came after their turn, or twice
        std::uint64_t discarded = 0;  // dropped to bring the delay back down, or damaged
    };

    explicit JitterBuffer(int channels = 1) : JitterBuffer(channels, Settings()) {}
    JitterBuffer(int channels, Settings settings);

    // Stores a frame that arrived at `arrival` (samples of the playout clock). Returns false
    // for a frame that cannot be used: malformed, late or already held.
    bool Push(std::uint16_t sequence, std::span<const std::uint8_t> packet, std::int64_t arrival);
    // The next 20 ms (960 × channels samples into `frame`).
    Outcome Pull(std::span<float> frame);

    // Frames held now, from the next to play to the newest.
    int BufferedFrames() const;
    int TargetDelayFrames() const { return _target; }
    // The sequence of the last frame played (decoded, concealed or skipped), once there is one.
    bool HasPlayed() const { return _lastPlayed != INT64_MIN; }
    std::uint16_t LastPlayedSequence() const { return static_cast<std::uint16_t>(_lastPlayed); }
    const Counters& Stats() const { return _counters; }
    void Reset();

private:
    static constexpr int Slots = 64;
    struct Slot {
        bool full = false;
        std::int64_t sequence = 0;
        int length = 0;
        std::array<std::uint8_t, 1275> bytes{};
    };

    std::int64_t Extend(std::uint16_t sequence) const;
    void UpdateTarget(std::int64_t sequence, std::int64_t arrival);
    Slot& SlotOf(std::int64_t sequence) {
        return _slots[static_cast<std::size_t>(((sequence % Slots) + Slots) % Slots)];
    }
    bool Holds(std::int64_t sequence) const;

    OpusFrameDecoder _decoder;
    Settings _settings;
    std::vector<Slot> _slots;
    bool _playing = false;
    bool _any = false;
    std::int64_t _next = 0;     // next sequence to play
    std::int64_t _newest = -1;  // newest sequence held or played
    std::int64_t _lastPlayed = INT64_MIN;
    int _concealedInARow = 0;
    int _lateInARow = 0;
    int _target;
    // Arrival spread of recent frames, in frames, against the earliest-arriving one.
    std::array<double, 50> _spread{};
    int _spreadCount = 0;
    int _spreadNext = 0;
    std::int64_t _lastDecrease = 0;
    Counters _counters;
};

}  // namespace Ulvane::Platform
