#pragma once
#include <cstdint>
#include <vector>

namespace Ulvane::Platform {

class Image;

// Writes pictures as PNG bytes. Pure: any thread may encode.
class PngEncoder {
public:
    // `alpha` false drops the alpha channel (24-bit RGB); colours are un-premultiplied first.
    // Empty when the encoder fails.
    static std::vector<std::uint8_t> Encode(const Image& image, bool alpha = true);
};

}  // namespace Ulvane::Platform
