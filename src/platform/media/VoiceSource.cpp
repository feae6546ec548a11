/*
 * Carries Opus packets from one receiving thread to the device's thread and plays them as stereo.
 * `Push` fills a ring of fixed slots; `Render` empties it into the jitter buffer, then pulls
 * decoded frames and cuts them to the block size the device asks for. The two share just the ring
 * and a few atomics, while the jitter buffer and the current frame belong to `Render`.
 */
#include "platform/media/VoiceSource.h"

#include "platform/media/AudioFormat.h"

#include <algorithm>
#include <cstring>

namespace Ulvane::Platform {

// An offset at the frame's end means used up, so the first `Render` pulls a frame before it reads
// any samples.
VoiceSource::VoiceSource(int channels, JitterBuffer::Settings settings)
    : _queue(QueueSlots),
      _jitter(channels, settings),
      _channels(channels),
      _frame(static_cast<std::size_t>(AudioFormat::FrameSamples * channels)),
      _frameOffset(AudioFormat::FrameSamples) {}

bool VoiceSource::Push(std::uint16_t sequence, std::span<const std::uint8_t> packet) {
    if (!OpusFrameDecoder::IsValidFrame(packet)) {
        return false;
    }
    // Both counters only grow, and the modulo picks the slot: with write 130 and read 2 the
    // difference is 128, so the ring is full. The acquire pairs with the release in `Render`, so a
    // slot is reused only after it has been read.
    const auto write = _queueWrite.load(std::memory_order_relaxed);
    if (write - _queueRead.load(std::memory_order_acquire) >= QueueSlots) {
        return false;
    }
    auto& slot = _queue[write % QueueSlots];
    slot.sequence = sequence;
    slot.length = static_cast<std::uint16_t>(packet.size());
    std::memcpy(slot.bytes.data(), packet.data(), packet.size());
    _queueWrite.store(write + 1, std::memory_order_release);
    return true;
}

void VoiceSource::SetVolume(int volume) {
    _gain.store(static_cast<float>(std::clamp(volume, 0, 400)) / 100.0f);
}

void VoiceSource::Render(float* stereo, int frames) noexcept {
    // Frames are stamped with the device's own clock as they are taken in, which is the
    // clock the jitter buffer must keep up with.
    const auto write = _queueWrite.load(std::memory_order_acquire);
    // The slot is given back only after the jitter buffer's `Push` returns, since the receiving
    // thread may overwrite it from then on.
    for (auto read = _queueRead.load(std::memory_order_relaxed); read != write; ++read) {
        const auto& slot = _queue[read % QueueSlots];
        _jitter.Push(slot.sequence, std::span(slot.bytes.data(), slot.length), _played);
        _queueRead.store(read + 1, std::memory_order_release);
    }
    // Muting only zeroes the gain; frames are still pulled, so the played sequence keeps
    // advancing.
    const float gain = _muted.load(std::memory_order_relaxed) ? 0.0f : _gain.load(std::memory_order_relaxed);
    for (int done = 0; done < frames;) {
        if (_frameOffset == AudioFormat::FrameSamples) {
            const auto outcome = _jitter.Pull(_frame);
            _frameOffset = 0;
            // Silence before the first played frame is no gap.
            if (outcome == JitterBuffer::Outcome::Concealed ||
                (outcome == JitterBuffer::Outcome::Silence && _jitter.HasPlayed())) {
                _gapFrames.fetch_add(1, std::memory_order_relaxed);
            }
            if (_jitter.HasPlayed()) {
                // Bit 16 tells a played sequence 0 (0x10000) from nothing played yet (0).
                _playedSequence.store(0x10000u | _jitter.LastPlayedSequence(), std::memory_order_release);
            }
        }
        const int count = std::min(frames - done, AudioFormat::FrameSamples - _frameOffset);
        for (int i = 0; i < count; ++i) {
            const float* in = _frame.data() + static_cast<std::ptrdiff_t>(_frameOffset + i) * _channels;
            stereo[2 * (done + i)] = in[0] * gain;
            // With one channel this is the same sample as on the left.
            stereo[2 * (done + i) + 1] = in[_channels - 1] * gain;
        }
        _frameOffset += count;
        done += count;
    }
    _played += frames;
}

}  // namespace Ulvane::Platform
