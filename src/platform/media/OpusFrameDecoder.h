#pragma once
#include <cstdint>
#include <memory>
#include <span>

namespace Ulvane::Platform {

// Decodes the channel's 20 ms frames, and stands in for a lost one by the codec's own
// concealment. Any one thread at a time; decoding allocates nothing.
class OpusFrameDecoder {
public:
    // `channels` 1 or 2. Throws std::runtime_error when the codec refuses them.
    explicit OpusFrameDecoder(int channels = 1);
    ~OpusFrameDecoder();
    OpusFrameDecoder(const OpusFrameDecoder&) = delete;
    OpusFrameDecoder& operator=(const OpusFrameDecoder&) = delete;

    int Channels() const { return _channels; }
    // Whether `packet` is one well-formed 20 ms frame; cheap, for checking input as it arrives.
    static bool IsValidFrame(std::span<const std::uint8_t> packet);
    // Decodes `packet` into `frame` (960 × channels samples); returns the samples per
    // channel, or a negative codec error for a damaged packet (the frame is then silence).
    int Decode(std::span<const std::uint8_t> packet, std::span<float> frame) noexcept;
    // Fills `frame` with the codec's guess for a frame that never came.
    int Conceal(std::span<float> frame) noexcept;

private:
    struct Codec;
    std::unique_ptr<Codec> _codec;
    int _channels;
};

}  // namespace Ulvane::Platform
