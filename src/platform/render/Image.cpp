/*
 * Decodes PNG and JPEG bytes into premultiplied pixels. A decode first takes the size from the
 * header and refuses it outside the limits, and only then lets the decoder allocate; its
 * four-channel output is converted pixel by pixel and its buffer freed. Files are read whole and
 * go the same way, with the path put before the error. Each picture draws an id from a
 * process-wide counter, and its destructor gives that id to the scaled-image cache, so two
 * pictures must not share one.
 */
#include "platform/render/Image.h"

#include "platform/render/ScaledImageCache.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#pragma clang diagnostic pop

#include <fmt/format.h>

namespace Ulvane::Platform {

namespace {

// Adding 127 before dividing rounds to the nearest value: component 200 at alpha 128 gives (25600
// + 127) / 255 = 100. No component ends up above alpha, and alpha 0 clears the whole pixel.
std::uint32_t Premultiply(const unsigned char* rgba) {
    const std::uint32_t alpha = rgba[3];
    const auto scale = [alpha](std::uint32_t component) { return (component * alpha + 127) / 255; };
    return alpha << 24 | scale(rgba[0]) << 16 | scale(rgba[1]) << 8 | scale(rgba[2]);
}

// The size in a PNG's header, read directly: the decoder refuses huge ones without saying why.
bool PngSize(std::span<const std::uint8_t> bytes, std::int64_t& width, std::int64_t& height) {
    constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // The signature takes the first 16 bytes, up to the chunk name; width and height fill the next
    // 8, hence 24.
    if (bytes.size() < 24 || !std::equal(std::begin(Signature), std::end(Signature), bytes.begin())) {
        return false;
    }
    const auto word = [&](std::size_t at) {
        // The header is big-endian. Widening before the shift keeps a value with its top bit set
        // positive.
        return std::int64_t{bytes[at]} << 24 | std::int64_t{bytes[at + 1]} << 16 | std::int64_t{bytes[at + 2]} << 8 |
               std::int64_t{bytes[at + 3]};
    };
    width = word(16);
    height = word(20);
    return true;
}

// The side checks come first and stop the evaluation, so the product is at most 8192 × 8192 =
// 67108864, which equals `MaxPixels`.
bool WithinLimits(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= Image::MaxSide && height <= Image::MaxSide &&
           width * height <= Image::MaxPixels;
}

std::string TooLarge(std::int64_t width, std::int64_t height) {
    return fmt::format("picture of {}x{} exceeds the limit of {}x{}", width, height, Image::MaxSide, Image::MaxSide);
}

}  // namespace

Image::Image(int width, int height, std::vector<std::uint32_t> pixels)
    : _width(width), _height(height), _pixels(std::move(pixels)) {
    // Forces the length to fit the size: missing pixels become 0, fully transparent, and surplus
    // ones are dropped. Negative sides must be ruled out before, as `FromPixels` does.
    _pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// `_id` and `_generation` are left to their default initialisers, so the copy gets a new id and
// starts at generation 0.
Image::Image(const Image& other) : _width(other._width), _height(other._height), _pixels(other._pixels) {}

Image& Image::operator=(const Image& other) {
    if (this != &other) {
        _width = other._width;
        _height = other._height;
        _pixels = other._pixels;
        // The id stays the same here, so this count is what tells the new content from the old.
        ++_generation;
    }
    return *this;
}

Image::~Image() {
    ScaledImageCache::Instance().Forget(_id);
}

std::uint64_t Image::NextId() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough because only uniqueness matters; no other memory is published
    // through this counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<const Image> Image::FromPixels(int width, int height, std::vector<std::uint32_t> pixels) {
    return std::make_shared<const Image>(std::max(width, 0), std::max(height, 0), std::move(pixels));
}

Image::Decoded Image::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return {nullptr, "empty picture"};
    }
    // The decoder takes the length as an int.
    if (bytes.size() > INT_MAX) {
        return {nullptr, "picture file too large"};
    }
    const int length = static_cast<int>(bytes.size());
    // The header alone gives the size, so a picture that claims too much is refused unread.
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        // For a huge PNG the decoder fails at this point already; the size read by hand turns that
        // into the message about limits. A size within them falls through to the decoder's own
        // reason.
        std::int64_t claimedWidth = 0, claimedHeight = 0;
        if (PngSize(bytes, claimedWidth, claimedHeight) && !WithinLimits(claimedWidth, claimedHeight)) {
            return {nullptr, TooLarge(claimedWidth, claimedHeight)};
        }
        return {nullptr, fmt::format("not a PNG or JPEG picture ({})", stbi_failure_reason())};
    }
    if (!WithinLimits(width, height)) {
        return {nullptr, TooLarge(width, height)};
    }
    // The final 4 asks for RGBA whatever the file holds, so the loop below can step by four bytes;
    // a JPEG gets alpha 255.
    unsigned char* decoded = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (decoded == nullptr) {
        return {nullptr, fmt::format("picture does not decode ({})", stbi_failure_reason())};
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = Premultiply(decoded + i * 4);
    }
    stbi_image_free(decoded);
    return {std::make_shared<const Image>(width, height, std::move(pixels)), {}};
}

bool Image::IsPictureFile(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t Png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::uint8_t Jpeg[] = {0xFF, 0xD8, 0xFF};
    const auto startsWith = [&](std::span<const std::uint8_t> signature) {
        return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
    };
    return startsWith(Png) || startsWith(Jpeg);
}

Image::Decoded Image::DecodeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {nullptr, fmt::format("cannot open picture {}", path.string())};
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    auto result = Decode(bytes);
    if (!result.image) {
        result.error = fmt::format("{}: {}", path.string(), result.error);
    }
    return result;
}

}  // namespace Ulvane::Platform
