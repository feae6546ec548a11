#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Ulvane::Platform {

// Encodes 20 ms frames of 48 kHz sound (960 samples per channel, interleaved) for the
// channel. Any one thread at a time.
class OpusFrameEncoder {
public:
    // The largest packet one frame can give.
    static constexpr int MaxPacketBytes = 1275;

    // `channels` 1 or 2; `bitrate` in bits per second. Throws std::runtime_error when the
    // codec refuses the settings.
    explicit OpusFrameEncoder(int channels = 1, int bitrate = 64000);
    ~OpusFrameEncoder();
    OpusFrameEncoder(const OpusFrameEncoder&) = delete;
    OpusFrameEncoder& operator=(const OpusFrameEncoder&) = delete;

    int Channels() const { return _channels; }
    // Encodes one frame into `packet` (at least `MaxPacketBytes` long); returns the packet's
    // length, or a negative codec error.
    int Encode(std::span<const float> frame, std::span<std::uint8_t> packet);
    std::vector<std::uint8_t> Encode(std::span<const float> frame);

private:
    struct Codec;
    std::unique_ptr<Codec> _codec;
    int _channels;
};

}  // namespace Ulvane::Platform
