#pragma once
#include "platform/render/MovieEntity.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Ulvane::Platform {

// Reads movie files: a zlib stream of the movie message. Pure and thread-safe, so it may run
// on the thread pool. Input is untrusted: every size is bounded before anything is allocated
// for it, and a file that breaks a limit is refused with a reason.
class MovieReader {
public:
    static constexpr std::size_t MaxFileBytes = std::size_t{32} << 20;
    static constexpr std::size_t MaxInflatedBytes = std::size_t{64} << 20;
    static constexpr float MaxViewBoxSide = 4096;  // a frame canvas of at most 64 MB
    static constexpr int MaxFrames = 10000;
    static constexpr int MaxFps = 240;
    static constexpr std::size_t MaxSprites = 2000;
    static constexpr std::size_t MaxImages = 2000;
    static constexpr std::size_t MaxFrameEntries = 1000000;  // summed over all sprites

    // A movie, or a reason in `error` and no movie.
    struct Result {
        std::optional<MovieEntity> movie;
        std::string error;
    };

    // Inflates and parses a whole file. Anything but a zlib stream (an older zip movie, say)
    // is refused, as is a stream that ends early or whose checksum does not match.
    static Result Read(std::span<const std::uint8_t> file);

    // Parses an inflated movie message. Unknown fields are skipped, as are known fields that
    // arrive with another wire type.
    static Result Parse(std::span<const std::uint8_t> message);

    // The zlib stream's data, inflated; nothing (and `error`) when the file is no zlib stream,
    // is cut short, corrupt or would grow past `MaxInflatedBytes`. Bytes after the stream's
    // checksum are ignored.
    static std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> file, std::string& error);
};

}  // namespace Ulvane::Platform
