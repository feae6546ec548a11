/*
 * Builds PNG and JPEG bytes in memory for decoding tests. The encoders hand pixels to
 * stb_image_write, which passes its output to a callback that gathers it in a vector. The header
 * builders assemble the bytes by hand through a big-endian helper, so they can claim any size
 * their arguments hold without allocating pixels for it.
 */
#include "PictureFiles.h"

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma clang diagnostic pop

#include <zlib.h>

namespace Ulvane::Testing {

namespace {

// The encoder may call this many times for one picture, so it adds to the end and never replaces;
// context is the vector passed beside the callback.
void Append(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
    bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

void BigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    // Highest byte first: 13 in 4 bytes takes shifts 24, 16, 8 and 0 and gives 00 00 00 0D.
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> bytes;
    stbi_write_png_to_func(Append, &bytes, width, height, 4, rgba.data(), width * 4);
    return bytes;
}

std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> bytes;
    // The four components are read per pixel, but JPEG keeps no alpha, so that one is lost.
    stbi_write_jpg_to_func(Append, &bytes, width, height, 4, rgba.data(), 95);
    return bytes;
}

std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> chunk{'I', 'H', 'D', 'R'};
    BigEndian(chunk, width, 4);
    BigEndian(chunk, height, 4);
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    // A PNG chunk's length counts its data alone, here 4 + 4 + 5 = 13, while the checksum also
    // covers the four type letters. That is why the type sits in the same vector as the data.
    BigEndian(bytes, 13, 4);
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    BigEndian(bytes, static_cast<std::uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))), 4);
    // A tiny data chunk follows, far too short for the size claimed.
    const std::vector<std::uint8_t> data{'I', 'D', 'A', 'T', 0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
    // The vector includes the four type letters, so 12 - 4 = 8 is the length to declare.
    BigEndian(bytes, static_cast<std::uint32_t>(data.size() - 4), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    BigEndian(bytes, static_cast<std::uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size()))), 4);
    return bytes;
}

std::vector<std::uint8_t> JpegHeader(std::uint16_t width, std::uint16_t height) {
    // Start of image, then a baseline frame header for three components, then end of image.
    std::vector<std::uint8_t> bytes{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08};
    // JPEG stores the height before the width, the reverse of PNG.
    BigEndian(bytes, height, 2);
    BigEndian(bytes, width, 2);
    bytes.insert(bytes.end(), {0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xD9});
    return bytes;
}

}  // namespace Ulvane::Testing
