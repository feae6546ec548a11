/*
 * Mixes a table of sources block by block: each renders into a shared scratch buffer, is metered
 * and added to the output, and the sum then passes through gain, limiter and total meter. A slot
 * is in use exactly while its `source` is non-null, so `Add` and `Remove` work by swapping that
 * one atomic. `_rendering` counts renders in progress, so that `Remove` can wait for them. For
 * that reason `Remove` must not be called from within a source's `Render`.
 */
#include "platform/media/Mixer.h"

#include "platform/media/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace Ulvane::Platform {

Mixer::Mixer() : _scratch(static_cast<std::size_t>(BlockFrames) * AudioFormat::OutputChannels) {}

bool Mixer::Add(AudioSource* source, std::uint32_t id) {
    if (source == nullptr || Contains(source)) {
        return false;
    }
    for (auto& slot : _slots) {
        if (slot.source.load() == nullptr) {
            // The id and the cleared meter go in before the source, because a non-null source is
            // what shows the slot to `Render` and `Levels`.
            slot.id.store(id);
            slot.meter.Reset();
            slot.source.store(source);
            return true;
        }
    }
    return false;
}

void Mixer::Remove(AudioSource* source) {
    bool found = false;
    for (auto& slot : _slots) {
        if (slot.source.load() == source) {
            slot.source.store(nullptr);
            found = true;
        }
    }
    // A render that began before the slot was emptied may still hold the pointer; one that
    // begins later cannot see it. Renders are short, so waiting here is brief.
    while (found && _rendering.load() != 0) {
        std::this_thread::yield();
    }
}

bool Mixer::Contains(const AudioSource* source) const {
    return std::any_of(_slots.begin(), _slots.end(), [&](const Slot& slot) { return slot.source.load() == source; });
}

void Mixer::SetVolume(int volume) {
    _gain.store(static_cast<float>(std::clamp(volume, 0, 400)) / 100.0f);
}

void Mixer::Render(float* stereo, int frames) noexcept {
    // Counted before any slot is read; otherwise `Remove` could see zero while this render already
    // held the pointer.
    _rendering.fetch_add(1);
    const float gain = _gain.load(std::memory_order_relaxed);
    constexpr int channels = AudioFormat::OutputChannels;
    for (int done = 0; done < frames; done += BlockFrames) {
        const int block = std::min(BlockFrames, frames - done);
        float* out = stereo + static_cast<std::ptrdiff_t>(done) * channels;
        std::fill_n(out, block * channels, 0.0f);
        for (auto& slot : _slots) {
            AudioSource* source = slot.source.load();
            if (source == nullptr) {
                continue;
            }
            // The scratch buffer is not cleared between sources, so each must fill the whole
            // block, with silence if need be, or the previous source's samples would be added
            // twice.
            source->Render(_scratch.data(), block);
            slot.meter.Measure(_scratch.data(), block * channels);
            for (int i = 0; i < block * channels; ++i) {
                out[i] += _scratch[i];
            }
        }
        // A loud sum is turned down as a whole rather than clipped: at once for the block whose
        // peak would pass the ceiling, back up over about a third of a second.
        float peak = 0;
        for (int i = 0; i < block * channels; ++i) {
            peak = std::max(peak, std::abs(out[i] * gain));
        }
        // A peak of 1.8 wants a gain of 0.9 / 1.8 = 0.5, applied at once. If the next 1024-frame
        // block is quiet, the gain recovers by about 7% of the remaining distance at 48 kHz, to
        // roughly 0.534.
        const float wanted = peak > LimiterCeiling ? LimiterCeiling / peak : 1.0f;
        _limit = wanted < _limit ? wanted
                                 : _limit + (wanted - _limit) *
                                                (1.0f - std::exp(-static_cast<float>(block) /
                                                                 (LimiterReleaseSeconds * AudioFormat::SampleRate)));
        // The release only creeps towards 1, so it is snapped there to let quiet sound through
        // unscaled.
        if (_limit > 0.9999f) {
            _limit = 1.0f;
        }
        for (int i = 0; i < block * channels; ++i) {
            out[i] = std::clamp(out[i] * gain * _limit, -1.0f, 1.0f);
        }
        _total.Measure(out, block * channels);
    }
    _rendering.fetch_sub(1);
}

std::vector<Mixer::SourceLevel> Mixer::Levels() const {
    std::vector<SourceLevel> levels;
    for (const auto& slot : _slots) {
        if (slot.source.load() != nullptr) {
            levels.push_back({.id = slot.id.load(), .level = slot.meter.Level()});
        }
    }
    return levels;
}

}  // namespace Ulvane::Platform
