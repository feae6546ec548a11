#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Platform {

// Reads the first video stream of a file or stream address the system's codecs know, as
// opaque 32-bit frames no larger than the given box (aspect kept). Blocking; one thread
// at a time.
class VideoFileDecoder {
public:
    struct Frame {
        int width = 0;
        int height = 0;
        double time = 0;                    // presentation time in seconds from the start
        std::vector<std::uint32_t> pixels;  // width × height, 0xAARRGGBB native, top row first
    };

    VideoFileDecoder();
    ~VideoFileDecoder();
    VideoFileDecoder(const VideoFileDecoder&) = delete;
    VideoFileDecoder& operator=(const VideoFileDecoder&) = delete;

    // False with `Error()` saying why: no such file, no video stream, no decoder.
    bool Open(const std::string& address, int maxWidth, int maxHeight);
    const std::string& Error() const { return _error; }
    // Seconds, 0 when unknown.
    double Duration() const;
    int Width() const;
    int Height() const;

    // The next frame; false at the end or on a decoding error (`Error()` is set then).
    bool Next(Frame& frame);
    // Back to `seconds` from the start; the next frame is the first at or after it.
    bool Seek(double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _error;
};

}  // namespace Ulvane::Platform
