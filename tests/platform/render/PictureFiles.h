#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// Encoded pictures for decoding tests: real files from straight RGBA pixels, and bare headers
// that claim a size without the data to back it.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgba);
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height);
std::vector<std::uint8_t> JpegHeader(std::uint16_t width, std::uint16_t height);

}  // namespace Ulvane::Testing
