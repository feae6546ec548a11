#pragma once
#include "platform/media/AudioSource.h"
#include "platform/media/LevelMeter.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace Ulvane::Platform {

// Sums its sources into the device's output. The device's thread renders without locks or
// allocation: sources sit in a fixed table of slots, and removal waits on the main thread
// until a render in progress has finished with them. A sum that would pass `LimiterCeiling`
// is turned down instead of clipped; anything quieter passes unchanged.
class Mixer final : public AudioSource {
public:
    static constexpr int MaxSources = 32;
    // Renders are split into blocks of at most this many frames.
    static constexpr int BlockFrames = 1024;
    static constexpr float LimiterCeiling = 0.9f;
    static constexpr float LimiterReleaseSeconds = 0.3f;

    struct SourceLevel {
        std::uint32_t id = 0;
        int level = 0;  // 0..255, as `LevelMeter::Level`
    };

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // One thread at a time (the main thread, or the owner's lock). `source` is not owned and must stay alive until
    // `Remove` has returned; `id` names it in the levels (a user id, or 0). False when the table is full or the source
    // is already in it.
    bool Add(AudioSource* source, std::uint32_t id = 0);
    // As `Add`; returns once the device's thread no longer touches `source`.
    void Remove(AudioSource* source);
    bool Contains(const AudioSource* source) const;

    // Gain of the sum, 0..400 (100 = unchanged). Any thread.
    void SetVolume(int volume);

    // Device thread.
    void Render(float* stereo, int frames) noexcept override;

    // Any thread: each source's level, and that of the sum.
    std::vector<SourceLevel> Levels() const;
    int TotalLevel() const { return _total.Level(); }

private:
    struct Slot {
        std::atomic<AudioSource*> source{nullptr};
        std::atomic<std::uint32_t> id{0};
        LevelMeter meter;
    };

    std::array<Slot, MaxSources> _slots;
    std::atomic<int> _rendering{0};
    std::atomic<float> _gain{1.0f};
    LevelMeter _total;
    std::vector<float> _scratch;  // sized once; device thread only
    float _limit = 1.0f;          // the limiter's gain; device thread only
};

}  // namespace Ulvane::Platform
