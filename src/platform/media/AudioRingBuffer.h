#pragma once
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <vector>

namespace Ulvane::Platform {

// A lock-free queue of audio frames between exactly one producer thread and one consumer
// thread. Its storage is allocated once, by the constructor; Write and Read never allocate.
class AudioRingBuffer {
public:
    // `capacityFrames` is rounded up to a power of two.
    AudioRingBuffer(int channels, int capacityFrames)
        : _channels(channels),
          _capacity(std::bit_ceil(static_cast<std::uint64_t>(std::max(capacityFrames, 2)))),
          _samples(_capacity * static_cast<std::uint64_t>(channels)) {}

    int Channels() const { return _channels; }

    // Producer: copies up to `frames` frames in and returns how many fitted.
    int Write(const float* samples, int frames) noexcept {
        const auto write = _write.load(std::memory_order_relaxed);
        const auto read = _read.load(std::memory_order_acquire);
        const auto count = std::min<std::uint64_t>(frames, _capacity - (write - read));
        Copy(samples, write, count, true);
        _write.store(write + count, std::memory_order_release);
        return static_cast<int>(count);
    }
    int FreeFrames() const noexcept {
        return static_cast<int>(_capacity -
                                (_write.load(std::memory_order_relaxed) - _read.load(std::memory_order_acquire)));
    }
    // Any thread: frames written from `index` on that the consumer has not read yet.
    int FramesFrom(std::uint64_t index) const noexcept {
        const auto write = _write.load(std::memory_order_acquire);
        return static_cast<int>(write - std::clamp(_read.load(std::memory_order_acquire), index, write));
    }
    // Producer: the index the next written frame will have (frames written so far).
    std::uint64_t WriteIndex() const noexcept { return _write.load(std::memory_order_relaxed); }

    // Consumer: copies up to `frames` frames out and returns how many there were.
    int Read(float* samples, int frames) noexcept {
        const auto read = _read.load(std::memory_order_relaxed);
        const auto write = _write.load(std::memory_order_acquire);
        const auto count = std::min<std::uint64_t>(frames, write - read);
        Copy(samples, read, count, false);
        _read.store(read + count, std::memory_order_release);
        return static_cast<int>(count);
    }
    int AvailableFrames() const noexcept {
        return static_cast<int>(_write.load(std::memory_order_acquire) - _read.load(std::memory_order_relaxed));
    }
    // Consumer: drops every frame before `index` (a producer's `WriteIndex`), at most up to
    // what has been written.
    void SkipTo(std::uint64_t index) noexcept {
        const auto write = _write.load(std::memory_order_acquire);
        const auto read = _read.load(std::memory_order_relaxed);
        _read.store(std::clamp(index, read, write), std::memory_order_release);
    }
    // Consumer: drops everything written so far.
    void Clear() noexcept { SkipTo(_write.load(std::memory_order_acquire)); }

private:
    void Copy(const float* samples, std::uint64_t start, std::uint64_t count, bool in) noexcept;
    float* CopyTarget(std::uint64_t frame) noexcept { return _samples.data() + (frame & (_capacity - 1)) * _channels; }

    int _channels;
    std::uint64_t _capacity;
    std::vector<float> _samples;
    alignas(64) std::atomic<std::uint64_t> _write{0};
    alignas(64) std::atomic<std::uint64_t> _read{0};
};

inline void AudioRingBuffer::Copy(const float* samples, std::uint64_t start, std::uint64_t count, bool in) noexcept {
    // At most two runs: up to the end of the storage, then from its start.
    const auto first = std::min(count, _capacity - (start & (_capacity - 1)));
    const std::uint64_t runFrames[2] = {first, count - first};
    std::uint64_t done = 0;
    for (const auto frames : runFrames) {
        float* stored = CopyTarget(start + done);
        float* outside = const_cast<float*>(samples) + done * _channels;
        if (in) {
            std::copy_n(outside, frames * _channels, stored);
        } else {
            std::copy_n(stored, frames * _channels, outside);
        }
        done += frames;
    }
}

}  // namespace Ulvane::Platform
