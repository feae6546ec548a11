#pragma once
#include "platform/media/AudioSource.h"
#include "platform/media/JitterBuffer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace Ulvane::Platform {

// One remote speaker: Opus frames go in from the thread that receives them, and the
// device's thread takes them through a jitter buffer, decodes them and plays them. The
// hand-over is a fixed lock-free queue; decoding allocates nothing.
class VoiceSource final : public AudioSource {
public:
    explicit VoiceSource(int channels = 1, JitterBuffer::Settings settings = {});

    // Receiving thread (one). False for a frame that is not one well-formed 20 ms Opus frame,
    // or when the queue is full because the device has stopped; the caller logs and drops it.
    bool Push(std::uint16_t sequence, std::span<const std::uint8_t> packet);

    // 0..400 (100 = unchanged); any thread.
    void SetVolume(int volume);
    void SetMuted(bool muted) { _muted.store(muted); }

    void Render(float* stereo, int frames) noexcept override;

    // Any thread: the sequence of the last frame played (low 16 bits), with bit 16 set once one
    // has been; what the sender's data messages wait for.
    std::uint32_t PlayedSequence() const { return _playedSequence.load(std::memory_order_acquire); }
    // Any thread: 20 ms frames that had to be made up or left silent after playing began.
    std::uint64_t GapFrames() const { return _gapFrames.load(std::memory_order_relaxed); }

    // Device thread (or once it has stopped): the jitter buffer's counters.
    JitterBuffer::Counters Stats() const { return _jitter.Stats(); }

private:
    static constexpr int QueueSlots = 128;
    struct Packet {
        std::uint16_t sequence = 0;
        std::uint16_t length = 0;
        std::array<std::uint8_t, 1275> bytes{};
    };

    std::vector<Packet> _queue;
    alignas(64) std::atomic<std::uint64_t> _queueWrite{0};
    alignas(64) std::atomic<std::uint64_t> _queueRead{0};
    JitterBuffer _jitter;
    int _channels;
    std::vector<float> _frame;
    int _frameOffset;
    std::int64_t _played = 0;
    std::atomic<float> _gain{1.0f};
    std::atomic<bool> _muted{false};
    std::atomic<std::uint32_t> _playedSequence{0};
    std::atomic<std::uint64_t> _gapFrames{0};
};

}  // namespace Ulvane::Platform
