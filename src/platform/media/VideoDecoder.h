#pragma once
#include "platform/media/VideoFrame.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Ulvane::Platform {

// Decodes the channel's H.264 packets. Bytes that are not a picture (cut, garbled, of
// another codec) fail that packet only, and pictures larger than the limit are refused; the
// decoder stays usable. One thread at a time.
class VideoDecoder {
public:
    static constexpr int MaxSide = 4096;

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // True when `packet` gave a picture, which is then in `frame`; false with `Error()` set
    // on a failure, or with it empty when the codec wants more input first.
    bool Decode(std::span<const std::uint8_t> packet, VideoFrame& frame);
    const std::string& Error() const { return _error; }

private:
    void Reopen();

    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _error;
};

}  // namespace Ulvane::Platform
