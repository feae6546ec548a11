/*
 * Checks movie reading from both ends: files made by MovieWriter must come back with the same
 * values, and damaged or extreme ones must be refused with a telling error. Most bad files derive
 * from one valid sample, by editing its compressed bytes or changing its parameters before
 * writing. Messages the writer would not produce are built field by field with protozero, then
 * compressed here. The refusal tests look for a fragment of the error, so a file turned down for
 * the wrong reason fails too.
 */
#include "platform/render/MovieReader.h"
#include "platform/render/MovieWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>
#include <protozero/pbf_writer.hpp>

#include <limits>
#include <string>
#include <vector>

namespace Ulvane::Platform {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A zlib stream of `message`, as movie files are.
std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& message) {
    // compressBound gives the worst-case size, so the buffer cannot be too small. compress2 then
    // overwrites size with the length really used, and the resize drops the unused tail; left in
    // place, those bytes would trail the stream.
    uLongf size = compressBound(static_cast<uLong>(message.size()));
    std::vector<std::uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, message.data(), static_cast<uLong>(message.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

// The sample is uneven on purpose of coverage: the second star frame has no transform, and heart
// has one frame although the parameters announce two. Both must survive a round trip as they are.
MovieEntity SampleMovie() {
    return {.version = "2.0",
            .params = MovieParams{.viewBoxWidth = 750, .viewBoxHeight = 1334, .fps = 30, .frames = 2},
            .images = {{"star", {1, 2, 3}}, {"heart", {4, 5}}},
            .sprites = {{.imageKey = "star",
                         .frames = {{.alpha = 1, .transform = MovieTransform{1, 0, 0, 1, 10, 20}}, {.alpha = 0.5F}}},
                        {.imageKey = "heart", .frames = {{.alpha = 0.25F}}}}};
}

TEST(MovieReaderTest, ReadsWhatTheWriterWrites) {
    const auto result = MovieReader::Read(MovieWriter::Write(SampleMovie()));
    ASSERT_TRUE(result.movie) << result.error;
    const auto& movie = *result.movie;
    EXPECT_EQ(movie.version, "2.0");
    ASSERT_TRUE(movie.params);
    EXPECT_EQ(movie.params->viewBoxWidth, 750);
    EXPECT_EQ(movie.params->viewBoxHeight, 1334);
    EXPECT_EQ(movie.params->fps, 30);
    EXPECT_EQ(movie.params->frames, 2);
    EXPECT_EQ(movie.images.at("star"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(movie.images.at("heart"), (std::vector<std::uint8_t>{4, 5}));
    ASSERT_EQ(movie.sprites.size(), 2U);
    EXPECT_EQ(movie.sprites[0].imageKey, "star");
    ASSERT_EQ(movie.sprites[0].frames.size(), 2U);
    ASSERT_TRUE(movie.sprites[0].frames[0].transform);
    EXPECT_EQ(movie.sprites[0].frames[0].transform->tx, 10);
    EXPECT_EQ(movie.sprites[0].frames[0].transform->ty, 20);
    // An absent transform must stay absent, not turn into an identity or all-zero one.
    EXPECT_FALSE(movie.sprites[0].frames[1].transform);
    EXPECT_EQ(movie.sprites[0].frames[1].alpha, 0.5F);
    EXPECT_EQ(movie.sprites[1].frames.size(), 1U);
}

TEST(MovieReaderTest, SkipsUnknownFieldsAndReadsAbsentNumbersAsZero) {
    std::string buffer;
    {
        // A nested protozero writer fills in its length in the parent when it is destroyed. The
        // inner blocks therefore matter: each submessage must close before its parent is written
        // to again, and the outer block closes the whole message before the buffer is read.
        protozero::pbf_writer movie(buffer);
        movie.add_uint64(99, 7);   // a field from a newer writer
        movie.add_float(1, 3.0F);  // the version with the wrong wire type
        {
            protozero::pbf_writer audio(movie, 5);
            audio.add_string(1, "music");
        }
        {
            protozero::pbf_writer params(movie, 2);
            params.add_float(2, 100);  // no width: 0
            params.add_int32(4, 3);
        }
        {
            protozero::pbf_writer sprite(movie, 4);
            sprite.add_string(1, "a");
            // Declared after sprite, so it is destroyed first and the frame is complete before the
            // sprite closes around it.
            protozero::pbf_writer frame(sprite, 2);
            {
                protozero::pbf_writer layout(frame, 2);
                layout.add_float(1, 5);
            }
            {
                protozero::pbf_writer transform(frame, 3);
                transform.add_float(5, 12);  // only tx: the rest are 0
            }
            frame.add_string(4, "M0 0");
            {
                protozero::pbf_writer shape(frame, 5);
                shape.add_int32(1, 1);
            }
        }
    }
    const auto result = MovieReader::Read(Compress(Bytes(buffer)));
    ASSERT_TRUE(result.movie) << result.error;
    // Field 1 was present but as a float, so it is skipped like an unknown field and the version
    // stays empty.
    EXPECT_EQ(result.movie->version, "");
    EXPECT_EQ(result.movie->params->viewBoxWidth, 0);
    EXPECT_EQ(result.movie->params->viewBoxHeight, 100);
    EXPECT_EQ(result.movie->params->fps, 0);
    ASSERT_EQ(result.movie->sprites.size(), 1U);
    const auto& frame = result.movie->sprites[0].frames.at(0);
    // No alpha was written, so the frame reads as fully transparent rather than opaque.
    EXPECT_EQ(frame.alpha, 0);
    ASSERT_TRUE(frame.transform);
    EXPECT_EQ(frame.transform->a, 0);
    EXPECT_EQ(frame.transform->tx, 12);
}

// The sample with other parameters, written as a well-formed file, so that a refusal can come only
// from the values and not from the encoding.
std::vector<std::uint8_t> WithParams(float width, float height, int fps, int frames) {
    auto movie = SampleMovie();
    movie.params = MovieParams{.viewBoxWidth = width, .viewBoxHeight = height, .fps = fps, .frames = frames};
    return MovieWriter::Write(movie);
}

TEST(MovieReaderTest, RefusesBrokenTruncatedHugeAndAbsurdFiles) {
    const auto whole = MovieWriter::Write(SampleMovie());
    const std::vector<std::uint8_t> truncated(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    // 80 MB of zeros squeeze into about 80 kB: it must stop at the limit, not fill memory.
    const auto bomb = Compress(std::vector<std::uint8_t>(80U << 20, 0));
    std::string cutMessage;
    {
        protozero::pbf_writer movie(cutMessage);
        movie.add_string(1, std::string(100, 'v'));
    }
    cutMessage.resize(20);  // the length claims 100 bytes, 18 follow
    // An older movie: a zip archive whose first entry is the movie's description.
    auto zip = Bytes(std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + std::string(20, '\0') + "movie.spec" +
                     std::string(40, 'x'));
    auto gzip = whole;
    // These two bytes are the gzip signature. They replace the two-byte zlib header; the rest of
    // the file is unchanged.
    gzip[0] = 0x1F;
    gzip[1] = 0x8B;
    auto badChecksum = whole;
    // A zlib stream ends with a four-byte checksum of the inflated data. Flipping one bit there
    // leaves the compressed data intact, so the mismatch shows only once everything has been
    // inflated.
    badChecksum.back() ^= 0x01U;
    // Two of the four checksum bytes are gone: the data itself is complete, yet the stream has not
    // ended.
    const std::vector<std::uint8_t> cutChecksum(whole.begin(), whole.end() - 2);
    auto garbage = whole;
    // Starts at 2 to keep the zlib header valid, so the failure comes from the compressed data and
    // not from the header check. The filler runs 74, 111, 148 and so on, wrapping at 256.
    for (std::size_t i = 2; i < garbage.size(); ++i) {
        garbage[i] = static_cast<std::uint8_t>(i * 37);
    }
    // The raw deflate case drops the two header bytes. The NaN case matters because any ordered
    // comparison with NaN is false, so a plain "greater than the limit" test would let it through.
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* reason;
    } cases[] = {
        {"empty", {}, "too short"},
        {"oversized", std::vector<std::uint8_t>(MovieReader::MaxFileBytes + 1, 0x78), "over the limit"},
        {"SVGA 1.x zip", zip, "zip archive"},
        {"gzip", gzip, "no zlib header"},
        {"raw deflate", {whole.begin() + 2, whole.end()}, "no zlib header"},
        {"bad checksum", badChecksum, "incorrect data check"},
        {"cut in the checksum", cutChecksum, "ends before"},
        {"truncated", truncated, "ends before"},
        {"corrupt", garbage, "does not inflate"},
        {"bomb", bomb, "inflates past"},
        {"cut message", Compress(Bytes(cutMessage)), "malformed"},
        {"huge view box", WithParams(1e9F, 100, 30, 2), "view box"},
        {"not a number", WithParams(std::numeric_limits<float>::quiet_NaN(), 100, 30, 2), "view box"},
        {"negative view box", WithParams(-1, 100, 30, 2), "view box"},
        {"too many frames", WithParams(100, 100, 30, 1000000), "frames"},
        {"negative frames", WithParams(100, 100, 30, -5), "frames"},
        {"absurd fps", WithParams(100, 100, 100000, 2), "frames a second"},
    };
    for (const auto& c : cases) {
        const auto result = MovieReader::Read(c.file);
        EXPECT_FALSE(result.movie) << c.name;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
    }
}

TEST(MovieReaderTest, RefusesMoreFrameEntriesThanTheLimit) {
    MovieEntity movie = SampleMovie();
    // A hundred such sprites hold the limit when it divides by 100, and the 101st takes the total
    // one percent over. The entries are spread over many sprites, so the count has to be a sum
    // across the movie, not a check on a single sprite.
    movie.sprites.assign(
        101, MovieSprite{.imageKey = "star", .frames = std::vector<MovieFrame>(MovieReader::MaxFrameEntries / 100)});
    const auto result = MovieReader::Parse(MovieWriter::Message(movie));
    EXPECT_FALSE(result.movie);
    EXPECT_NE(result.error.find("frame entries"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace Ulvane::Platform
