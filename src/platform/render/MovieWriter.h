#pragma once
#include "platform/render/MovieEntity.h"

#include <cstdint>
#include <vector>

namespace Ulvane::Platform {

// Writes a movie in the form `MovieReader` reads: the movie message, zlib-compressed. Used by
// the content packer and by tests to make their own movies.
class MovieWriter {
public:
    static std::vector<std::uint8_t> Write(const MovieEntity& movie);
    // The bare message, uncompressed.
    static std::vector<std::uint8_t> Message(const MovieEntity& movie);
};

}  // namespace Ulvane::Platform
