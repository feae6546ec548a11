/*
 * Turns the bytes of a movie file into a MovieEntity in two stages: Inflate undoes the zlib
 * wrapping, then Parse walks the protobuf message inside. Each nested message gets its own reader,
 * a view into the same inflated buffer, so that buffer has to outlive the parse, while the
 * finished movie holds copies. Limits are enforced on the way: a broken one throws a Refusal, and
 * Parse turns it, like protozero's own exceptions, into an error text with no movie. No state
 * outlives a call.
 */
#include "platform/render/MovieReader.h"

#include <fmt/format.h>
#include <zlib.h>
#include <protozero/exception.hpp>
#include <protozero/pbf_reader.hpp>

#include <cmath>

namespace Ulvane::Platform {
namespace {

using protozero::pbf_reader;
using protozero::pbf_wire_type;

// A refusal that names the limit; caught at the top and turned into `Result::error`.
struct Refusal {
    std::string reason;
};

// protozero's typed getters require the matching wire type, so it is tested first. A mismatched
// field must still be skipped, or next() would not stand at the start of the following field; it
// then counts as 0, the same as an absent number.
float ReadFloat(pbf_reader& reader) {
    if (reader.wire_type() != pbf_wire_type::fixed32) {
        reader.skip();
        return 0;
    }
    return reader.get_float();
}

// Unlike ReadFloat, this keeps a mismatch apart from a stored 0 and leaves the fallback to the
// caller.
std::optional<int> ReadInt(pbf_reader& reader) {
    if (reader.wire_type() != pbf_wire_type::varint) {
        reader.skip();
        return std::nullopt;
    }
    return reader.get_int32();
}

// The nested message of a length-delimited field, or nothing (skipped) for another wire type.
std::optional<pbf_reader> ReadMessage(pbf_reader& reader) {
    if (reader.wire_type() != pbf_wire_type::length_delimited) {
        reader.skip();
        return std::nullopt;
    }
    return reader.get_message();
}

std::optional<std::string> ReadText(pbf_reader& reader) {
    if (reader.wire_type() != pbf_wire_type::length_delimited) {
        reader.skip();
        return std::nullopt;
    }
    return reader.get_string();
}

// Fields may come in any order, and a repeated one replaces the earlier. Those left out stay 0, so
// an empty message gives the all-zero matrix, not the identity; ReadFrame leaves the optional
// unset when there is no message at all.
MovieTransform ReadTransform(pbf_reader reader) {
    MovieTransform transform;
    while (reader.next()) {
        switch (reader.tag()) {
            case 1:
                transform.a = ReadFloat(reader);
                break;
            case 2:
                transform.b = ReadFloat(reader);
                break;
            case 3:
                transform.c = ReadFloat(reader);
                break;
            case 4:
                transform.d = ReadFloat(reader);
                break;
            case 5:
                transform.tx = ReadFloat(reader);
                break;
            case 6:
                transform.ty = ReadFloat(reader);
                break;
            default:
                reader.skip();
                break;
        }
    }
    return transform;
}

MovieFrame ReadFrame(pbf_reader reader) {
    MovieFrame frame;
    while (reader.next()) {
        if (reader.tag() == 1) {
            frame.alpha = ReadFloat(reader);
        } else if (reader.tag() == 3) {
            if (auto message = ReadMessage(reader)) {
                frame.transform = ReadTransform(*message);
            }
        } else {
            reader.skip();  // layout, clip path, shapes: not drawn
        }
    }
    return frame;
}

MovieSprite ReadSprite(pbf_reader reader, std::size_t& frameEntries) {
    MovieSprite sprite;
    while (reader.next()) {
        if (reader.tag() == 1) {
            sprite.imageKey = ReadText(reader).value_or("");
        } else if (reader.tag() == 2) {
            if (auto message = ReadMessage(reader)) {
                // The counter is shared by the sprites of one Parse call and is raised before the
                // frame is read, so entry 1,000,001 is refused unread. Without it a modest message
                // could grow hugely: an empty frame takes two bytes in the message but a whole
                // MovieFrame in memory.
                if (++frameEntries > MovieReader::MaxFrameEntries) {
                    throw Refusal{fmt::format("more than {} frame entries", MovieReader::MaxFrameEntries)};
                }
                sprite.frames.push_back(ReadFrame(*message));
            }
        } else {
            reader.skip();
        }
    }
    return sprite;
}

MovieParams ReadParams(pbf_reader reader) {
    MovieParams params;
    while (reader.next()) {
        switch (reader.tag()) {
            case 1:
                params.viewBoxWidth = ReadFloat(reader);
                break;
            case 2:
                params.viewBoxHeight = ReadFloat(reader);
                break;
            case 3:
                params.fps = ReadInt(reader).value_or(0);
                break;
            case 4:
                params.frames = ReadInt(reader).value_or(0);
                break;
            default:
                reader.skip();
                break;
        }
    }
    // Checked after the loop, so the last value of a repeated field is the one that counts. Zero
    // passes here and for frames and fps below, so code that divides by fps has to handle 0.
    const auto side = [](float value) {
        return std::isfinite(value) && value >= 0 && value <= MovieReader::MaxViewBoxSide;
    };
    if (!side(params.viewBoxWidth) || !side(params.viewBoxHeight)) {
        throw Refusal{fmt::format("a view box of {} × {} is outside 0 to {}", params.viewBoxWidth, params.viewBoxHeight,
                                  MovieReader::MaxViewBoxSide)};
    }
    if (params.frames < 0 || params.frames > MovieReader::MaxFrames) {
        throw Refusal{fmt::format("{} frames is outside 0 to {}", params.frames, MovieReader::MaxFrames)};
    }
    if (params.fps < 0 || params.fps > MovieReader::MaxFps) {
        throw Refusal{fmt::format("{} frames a second is outside 0 to {}", params.fps, MovieReader::MaxFps)};
    }
    return params;
}

void ReadImage(pbf_reader reader, MovieEntity& movie) {
    std::string key;
    std::vector<std::uint8_t> bytes;
    while (reader.next()) {
        if (reader.tag() == 1) {
            key = ReadText(reader).value_or("");
        } else if (reader.tag() == 2 && reader.wire_type() == pbf_wire_type::length_delimited) {
            // The view points into the message buffer, which need not outlive the parse, so the
            // bytes are copied out. Whether they are a picture is not checked.
            const auto view = reader.get_view();
            bytes.assign(reinterpret_cast<const std::uint8_t*>(view.data()),
                         reinterpret_cast<const std::uint8_t*>(view.data()) + view.size());
        } else {
            reader.skip();
        }
    }
    // A later entry of the same key wins, as in any map field.
    movie.images[key] = std::move(bytes);
    // Counted after the insert, so a repeated key adds nothing to the total and the 2001st
    // distinct key is refused.
    if (movie.images.size() > MovieReader::MaxImages) {
        throw Refusal{fmt::format("more than {} images", MovieReader::MaxImages)};
    }
}

}  // namespace

MovieReader::Result MovieReader::Parse(std::span<const std::uint8_t> message) {
    try {
        MovieEntity movie;
        std::size_t frameEntries = 0;
        pbf_reader reader(reinterpret_cast<const char*>(message.data()), message.size());
        while (reader.next()) {
            switch (reader.tag()) {
                case 1:
                    movie.version = ReadText(reader).value_or("");
                    break;
                case 2:
                    if (auto params = ReadMessage(reader)) {
                        movie.params = ReadParams(*params);
                    }
                    break;
                case 3:
                    if (auto image = ReadMessage(reader)) {
                        ReadImage(*image, movie);
                    }
                    break;
                case 4:
                    if (auto sprite = ReadMessage(reader)) {
                        if (movie.sprites.size() >= MaxSprites) {
                            throw Refusal{fmt::format("more than {} sprites", MaxSprites)};
                        }
                        movie.sprites.push_back(ReadSprite(*sprite, frameEntries));
                    }
                    break;
                default:
                    reader.skip();  // sounds and anything newer
                    break;
            }
        }
        // No field is mandatory: a message without params or sprites, even an empty one, succeeds,
        // with `params` left unset.
        return {.movie = std::move(movie)};
    } catch (const Refusal& refusal) {
        return {.error = refusal.reason};
    } catch (const protozero::exception& error) {
        return {.error = fmt::format("the movie message is malformed ({})", error.what())};
    }
}

std::optional<std::vector<std::uint8_t>> MovieReader::Inflate(std::span<const std::uint8_t> file, std::string& error) {
    if (file.size() > MaxFileBytes) {
        error = fmt::format("a file of {} bytes is over the limit of {}", file.size(), MaxFileBytes);
        return std::nullopt;
    }
    if (file.size() < 2) {
        error = "the file is too short to be a movie";
        return std::nullopt;
    }
    // Older movies are zip archives; raw-inflating the bytes after "PK" happens to yield an
    // empty message, so they must be caught here or they play as nothing.
    if (file[0] == 'P' && file[1] == 'K') {
        error = "the file is a zip archive (an SVGA 1.x movie); only SVGA 2 movies are played";
        return std::nullopt;
    }
    // The low four bits name the method, the high four the window size, and the two bytes read as
    // one big-endian number must divide by 31. For 0x78 0x9C that is method 8, window 7 and 30876
    // = 31 × 996, so it passes.
    const unsigned method = file[0] & 0x0FU;
    const unsigned window = file[0] >> 4U;
    if (method != Z_DEFLATED || window > 7 || (file[0] * 256U + file[1]) % 31 != 0) {
        error = "the file is not an SVGA 2 movie (no zlib header)";
        return std::nullopt;
    }
    // Without this test inflate would stop with Z_NEED_DICT and the file would be reported as
    // corrupt data.
    if ((file[1] & 0x20U) != 0) {
        error = "the movie asks for a preset dictionary, which SVGA 2 movies never use";
        return std::nullopt;
    }
    z_stream stream{};
    if (inflateInit2(&stream, MAX_WBITS) != Z_OK) {
        error = "the decompressor could not start";
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(file.data());
    stream.avail_in = static_cast<uInt>(file.size());
    std::vector<std::uint8_t> out;
    int status = Z_OK;
    while (status == Z_OK) {
        if (out.size() >= MaxInflatedBytes) {
            status = Z_MEM_ERROR;
            error = fmt::format("the movie inflates past {} bytes", MaxInflatedBytes);
            break;
        }
        // The buffer starts at 64 KB and doubles as long as each chunk is filled: 64, 128, 256 KB
        // and so on. The last step is cut to what is left below the limit, so its size never
        // passes 64 MB.
        const std::size_t chunk =
            std::min<std::size_t>(std::max<std::size_t>(out.size(), 64 * 1024), MaxInflatedBytes - out.size());
        const std::size_t used = out.size();
        out.resize(used + chunk);
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        // Drops the part of the chunk that inflate did not fill, so out.size() is again the count
        // of real bytes that the next round builds on.
        out.resize(used + chunk - stream.avail_out);
        // A cut-off file shows up one call late: the call that uses up the input still returns
        // Z_OK, and the next can make no progress and gets Z_BUF_ERROR.
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            error = "the movie ends before its data does";
        } else if (status == Z_BUF_ERROR && stream.avail_out == 0) {
            status = Z_OK;  // room ran out; grow and go on
        }
    }
    inflateEnd(&stream);
    // Only Z_STREAM_END means that the checksum was reached and matched. A text set in the loop is
    // kept, so `error` has to come in empty, as Read passes it.
    if (status != Z_STREAM_END) {
        if (error.empty()) {
            error = fmt::format("the movie does not inflate ({})", stream.msg != nullptr ? stream.msg : "corrupt data");
        }
        return std::nullopt;
    }
    return out;
}

MovieReader::Result MovieReader::Read(std::span<const std::uint8_t> file) {
    std::string error;
    const auto inflated = Inflate(file, error);
    if (!inflated) {
        return {.error = std::move(error)};
    }
    return Parse(*inflated);
}

}  // namespace Ulvane::Platform
