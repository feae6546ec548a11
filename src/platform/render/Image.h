#pragma once
#include "platform/base/LiveCounter.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Ulvane::Platform {

// A decoded picture: premultiplied 32-bit pixels, each 0xAARRGGBB in native byte order, rows
// top to bottom without padding. Immutable once made, so any thread may read it; decoding is
// pure and may run on the thread pool.
class Image {
public:
    // Pictures larger than this on either side or in total are refused before decoding.
    static constexpr int MaxSide = 8192;
    static constexpr std::int64_t MaxPixels = std::int64_t{64} << 20;

    // The result of a decode: a picture, or a reason in `error` and no picture.
    struct Decoded {
        std::shared_ptr<const Image> image;
        std::string error;
    };

    // PNG or JPEG bytes. Anything else, a cut or corrupt file, or a header claiming a size over
    // the limits gives an error; nothing is allocated for a refused size.
    static Decoded Decode(std::span<const std::uint8_t> bytes);
    static Decoded DecodeFile(const std::filesystem::path& path);
    // Whether `bytes` begin as a PNG or JPEG file does, whether or not the rest decodes: to
    // tell pictures from other files kept beside them.
    static bool IsPictureFile(std::span<const std::uint8_t> bytes);
    // Wraps pixels in the format above; `pixels` must hold width×height values.
    static std::shared_ptr<const Image> FromPixels(int width, int height, std::vector<std::uint32_t> pixels);

    Image(int width, int height, std::vector<std::uint32_t> pixels);
    // A copy is a new picture with its own id; assigning counts as a change.
    Image(const Image& other);
    Image& operator=(const Image& other);
    // Drops the scaled copies kept of it.
    ~Image();

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::span<const std::uint32_t> Pixels() const { return _pixels; }
    // The pixels to write, for a stream's picture that no one else holds at the time: it is
    // refilled in place rather than made anew for every frame.
    // Counts as a change: scaled copies of the old pixels are no longer used.
    std::span<std::uint32_t> Refill() {
        ++_generation;
        return _pixels;
    }
    // Unique for the process, never reused, so it can key caches where an address could not.
    std::uint64_t Id() const { return _id; }
    // Grows with every `Refill` or assignment.
    std::uint64_t Generation() const { return _generation.load(std::memory_order_relaxed); }

private:
    static std::uint64_t NextId();

    std::uint64_t _id = NextId();
    std::atomic<std::uint64_t> _generation{0};
    int _width;
    int _height;
    std::vector<std::uint32_t> _pixels;
    LiveCounter<LiveKind::Image> _counted;
};

}  // namespace Ulvane::Platform
