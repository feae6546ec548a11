/*
 * Serialises a MovieEntity with the same field numbers that MovieReader parses, then wraps it in a
 * zlib stream. Message builds the protobuf bytes and Write compresses them. The reader's limits
 * are not applied here, so params with more than 10,000 frames are written without complaint and
 * then refused by MovieReader::Parse.
 */
#include "platform/render/MovieWriter.h"

#include <zlib.h>
#include <protozero/pbf_writer.hpp>

#include <stdexcept>
#include <string>

namespace Ulvane::Platform {

std::vector<std::uint8_t> MovieWriter::Message(const MovieEntity& movie) {
    std::string buffer;
    protozero::pbf_writer writer(buffer);
    writer.add_string(1, movie.version);
    if (movie.params) {
        // A nested protozero writer fills in its length when it is destroyed, and its parent must
        // not be used until then. The block scopes here and below see to that order.
        protozero::pbf_writer params(writer, 2);
        params.add_float(1, movie.params->viewBoxWidth);
        params.add_float(2, movie.params->viewBoxHeight);
        params.add_int32(3, movie.params->fps);
        params.add_int32(4, movie.params->frames);
    }
    for (const auto& [key, bytes] : movie.images) {
        protozero::pbf_writer image(writer, 3);
        image.add_string(1, key);
        image.add_bytes(2, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    for (const auto& sprite : movie.sprites) {
        protozero::pbf_writer entity(writer, 4);
        entity.add_string(1, sprite.imageKey);
        for (const auto& frame : sprite.frames) {
            protozero::pbf_writer message(entity, 2);
            message.add_float(1, frame.alpha);
            if (frame.transform) {
                protozero::pbf_writer transform(message, 3);
                const auto& t = *frame.transform;
                transform.add_float(1, t.a);
                transform.add_float(2, t.b);
                transform.add_float(3, t.c);
                transform.add_float(4, t.d);
                transform.add_float(5, t.tx);
                transform.add_float(6, t.ty);
            }
        }
    }
    return {buffer.begin(), buffer.end()};
}

std::vector<std::uint8_t> MovieWriter::Write(const MovieEntity& movie) {
    const auto message = Message(movie);
    // compressBound gives the worst case; compress2 then sets `size` to the bytes really written,
    // and the resize drops the rest.
    uLongf size = compressBound(static_cast<uLong>(message.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, message.data(), static_cast<uLong>(message.size()), Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("a movie could not be compressed");
    }
    out.resize(size);
    return out;
}

}  // namespace Ulvane::Platform
