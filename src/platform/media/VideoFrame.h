#pragma once
#include <cstdint>
#include <vector>

namespace Ulvane::Platform {

// One picture of a video track: opaque 32-bit pixels, each 0xAARRGGBB in native byte order
// (as `Image` and `VideoFileDecoder` keep them), rows top to bottom without padding.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::uint64_t captureUs = 0;  // when the camera took it, µs since 1970; 0 unknown
    std::vector<std::uint32_t> pixels;

    bool Empty() const { return width <= 0 || height <= 0; }
    void Resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF000000u);
    }
};

}  // namespace Ulvane::Platform
