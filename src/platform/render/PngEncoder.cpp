/*
 * Converts premultiplied pixels to plain 8-bit channels in one packed buffer, then has
 * stb_image_write turn that into PNG bytes, which Append gathers in the result vector.
 */
#include "platform/render/PngEncoder.h"

#include "platform/render/Image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace Ulvane::Platform {
namespace {

void Append(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
}

}  // namespace

std::vector<std::uint8_t> PngEncoder::Encode(const Image& image, bool alpha) {
    const int channels = alpha ? 4 : 3;
    std::vector<std::uint8_t> raw;
    raw.reserve(image.Pixels().size() * static_cast<std::size_t>(channels));
    for (const auto pixel : image.Pixels()) {
        const std::uint32_t a = pixel >> 24 & 0xFF;
        for (const int shift : {16, 8, 0}) {
            // With alpha 128 a stored 64 becomes 64 × 255 / 128 = 127, rounded down. The cap at
            // 255 catches a channel larger than its alpha, and the zero case avoids dividing by 0.
            const std::uint32_t value = pixel >> shift & 0xFF;
            // Premultiplied pixels keep their colour only where they are not transparent.
            raw.push_back(static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, value * 255 / a)));
        }
        if (alpha) {
            raw.push_back(static_cast<std::uint8_t>(a));
        }
    }
    std::vector<std::uint8_t> bytes;
    // Rows are packed without padding, so Pixels() has to hold width × height values, row by row.
    if (stbi_write_png_to_func(&Append, &bytes, image.Width(), image.Height(), channels, raw.data(),
                               image.Width() * channels) == 0) {
        return {};
    }
    return bytes;
}

}  // namespace Ulvane::Platform
