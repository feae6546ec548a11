/*
 * Builds a small movie and a small model in memory, has Preview draw them, and checks the result
 * by pixel positions, summary text and error messages. The shapes are simple enough that the place
 * of each colour at a given time can be worked out by hand. Tests that draw a model first make a
 * headless OpenGL ES context and are skipped where that fails; the movie tests do without one. The
 * drawing functions report refusals by throwing PackError, while the command entry point returns
 * an exit code.
 */
#include "AudioWriter.h"
#include "GlbWriter.h"
#include "PackError.h"
#include "Preview.h"

#include "platform/render/GlContext.h"
#include "platform/render/Image.h"
#include "platform/render/MovieWriter.h"
#include "platform/render/PngEncoder.h"
#include "support/LogGuard.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace Ulvane::Packer {
namespace {

using Platform::MovieTransform;

// A view, not a copy: the string must outlive the span, so don't pass a temporary whose bytes are
// used after the call.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::uint8_t> SquarePng() {
    // Pixels are 32-bit with alpha in the top byte, then red, green and blue, so 0xFFFF0000 is
    // opaque red. The vector's 100 values match the 10 by 10 size.
    auto image = Platform::Image::FromPixels(10, 10, std::vector<std::uint32_t>(100, 0xFFFF0000));
    return Platform::PngEncoder::Encode(*image);
}

// Ten frames at 30 a second of a 10-pixel red square, mirrored, stepping 10 pixels right a
// frame; with a sound kept in the picture map, as movies with music have it.
std::vector<std::uint8_t> MovieWithASound() {
    Platform::MovieEntity movie{
        .version = "2.0",
        .params = Platform::MovieParams{.viewBoxWidth = 100, .viewBoxHeight = 60, .fps = 30, .frames = 10},
        .images = {{"square", SquarePng()}}};
    std::vector<float> tone;
    // A fifth of a second of a 440 Hz tone, with each sample stored twice because the encoder is
    // given interleaved left and right.
    for (int i = 0; i < AudioWriter::Rate / 5; ++i) {
        const float sample = 0.3F * std::sin(2 * std::numbers::pi_v<float> * 440 * i / AudioWriter::Rate);
        tone.insert(tone.end(), {sample, sample});
    }
    const auto mp3 = AudioWriter::EncodeMp3(tone);
    // The sound sits beside the picture under its own key. No sprite uses "music", so it has no
    // place in the drawing.
    movie.images["music"] = {mp3.begin(), mp3.end()};
    Platform::MovieSprite sprite{.imageKey = "square"};
    for (int i = 0; i < 10; ++i) {
        // The -1 flips the square to the left of its origin, so the shift carries an extra 10 to
        // bring it back: frame i covers x from 10i to 10i + 10, and y from 20 to 30. Frame 3
        // therefore spans 30 to 40.
        sprite.frames.push_back({.alpha = 1, .transform = MovieTransform{-1, 0, 0, 1, 10.0F * i + 10, 20}});
    }
    movie.sprites.push_back(sprite);
    return Platform::MovieWriter::Write(movie);
}

// Alpha from 0 to 1 at column x of row y; rows are stored one after another from the top.
float AlphaAt(const Platform::Image& image, int x, int y) {
    return static_cast<float>(image.Pixels()[static_cast<std::size_t>(y * image.Width() + x)] >> 24) / 255;
}

TEST(PreviewTest, AMovieShowsTheFrameAPlayShowsAtThatTimeAndLeavesItsSoundOut) {
    const auto movie = MovieWithASound();
    const auto drawn = Preview::DrawMovie(movie, "sound.svga", 0.1);  // 0.03 s a frame: frame 3
    EXPECT_NE(drawn.summary.find("frame 3 of 10"), std::string::npos) << drawn.summary;
    // The checks below use view-box coordinates as pixels, which holds only if the picture is 100
    // wide.
    ASSERT_EQ(drawn.picture->Width(), 100);
    // In frame 3 the square spans x 30 to 40, so 35 is inside it. The points at 25 and 45 lie
    // where frames 2 and 4 would put it and must stay clear.
    EXPECT_GT(AlphaAt(*drawn.picture, 35, 25), 0.9F);
    EXPECT_EQ(AlphaAt(*drawn.picture, 25, 25), 0);
    EXPECT_EQ(AlphaAt(*drawn.picture, 45, 25), 0);
    // Counts the log lines that speak of both "not pictures" and "music"; leaving the sound out
    // has to be logged exactly once.
    int soundLines = 0;
    for (const auto& line : Testing::LoggedSince(Platform::LogLevel::Info)) {
        soundLines += line.find("not pictures") != std::string::npos && line.find("music") != std::string::npos;
    }
    EXPECT_EQ(soundLines, 1);
}

TEST(PreviewTest, RefusesWhatItCannotShowWithTheReason) {
    const auto movie = MovieWithASound();
    // The explicit length of 10 is needed because the header contains zero bytes, at which a plain
    // C string would end. "PK\x03\x04" is the mark of a zip entry.
    const std::string zip = std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + std::string(60, 'x');
    // The time limit follows from 0.03 s a frame: ten frames play for 0.30 s, so 0.35 is past the
    // end.
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        double time;
        const char* reason;
    } cases[] = {
        {"an SVGA 1.x movie", {zip.begin(), zip.end()}, 0, "zip archive"},
        {"past the end", movie, 0.35, "plays for 0.30 s"},
        {"before the start", movie, -0.5, "before the start"},
    };
    for (const auto& c : cases) {
        try {
            Preview::DrawMovie(c.file, "movie.svga", c.time);
            // Reached only if the drawing didn't throw, and names the case that was wrongly
            // accepted.
            ADD_FAILURE() << c.name << ": drawn";
        } catch (const PackError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

// A box of `size` whose bottom face's centre is at `base`.
GlbDocument::Primitive Box(glm::vec3 base, glm::vec3 size, int material) {
    GlbDocument::Primitive box{.material = material};
    // Lifts the centre by half the height, since `base` is on the bottom face.
    const glm::vec3 centre = base + glm::vec3(0, size.y / 2, 0);
    // Two faces per axis, each with four corners of its own, so a corner shared by three faces
    // keeps three separate normals and the faces shade flat. That makes 24 vertices and 36
    // indices.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0F, 1.0F}) {
            glm::vec3 normal(0);
            normal[axis] = side;
            // `u` must not be parallel to the normal, or the cross product below would be zero and
            // the face would collapse. The y faces therefore use x, and the rest use y.
            const glm::vec3 u = axis == 1 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            const glm::vec3 v = glm::cross(normal, u);
            // Taken before the corners are added, so the indices below point at this face's own
            // four vertices.
            const auto first = static_cast<std::uint32_t>(box.positions.size());
            for (const auto& [du, dv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                // The bracket gives a corner of a cube from -1 to 1, which half the size then
                // scales. For the red base, size {2, 0.4, 0.4} around the origin, the +x face with
                // du = dv = 1 gives {1, 0.2, 0.2}.
                box.positions.push_back(
                    centre + 0.5F * size * (normal + static_cast<float>(du) * u + static_cast<float>(dv) * v));
                box.normals.push_back(normal);
            }
            // Two triangles share the diagonal from corner 0 to corner 2, and run
            // counter-clockwise when seen from outside.
            box.indices.insert(box.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    return box;
}

// A wide red base with a blue arm on top, which the clip "swing" turns from straight up to
// straight down over one second.
std::string ArmModel() {
    GlbDocument document;
    // Boxes refer to these by position: material 0 is red, 1 is blue.
    document.materials = {{.name = "red", .color = {0.9F, 0.1F, 0.1F, 1}, .doubleSided = true},
                          {.name = "blue", .color = {0.1F, 0.2F, 0.9F, 1}, .doubleSided = true}};
    document.meshes = {{.name = "base", .primitives = {Box({0, -0.2F, 0}, {2, 0.4F, 0.4F}, 0)}},
                       {.name = "arm", .primitives = {Box({0, 0, 0}, {0.3F, 1.5F, 0.3F}, 1)}}};
    // The arm is a child of the base, moved up 0.2 to its top face. The arm's box starts at its
    // own origin, so it swings about that point.
    document.nodes = {{.name = "base", .mesh = 0},
                      {.name = "arm", .parent = 0, .translation = {0, 0.2F, 0}, .mesh = 1}};
    // Rotations are quaternions in x, y, z, w order. The keys turn about z by 0, 90 and 180
    // degrees; the middle one has sin 45° and cos 45°, both the square root of 0.5.
    const float s = std::sqrt(0.5F);
    document.animations = {
        {.name = "swing",
         .channels = {{.node = 1, .times = {0, 0.5F, 1}, .values = {{0, 0, 0, 1}, {0, 0, s, s}, {0, 0, 1, 0}}}}}};
    return document.Write();
}

// The mean row of the mostly blue pixels, and of the mostly red ones.
std::pair<double, double> BlueAndRedRows(const Platform::Image& image) {
    double blue = 0, red = 0;
    int blues = 0, reds = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const auto pixel = image.Pixels()[static_cast<std::size_t>(y * image.Width() + x)];
            const int r = static_cast<int>(pixel >> 16 & 0xFF), b = static_cast<int>(pixel & 0xFF);
            // Asking for twice the other channel plus 40 leaves out grey and dark pixels: with red
            // and blue both 50, 50 is not above 140. Red 25 with blue 230 passes, as 230 is above
            // 90.
            if (b > 2 * r + 40) {
                blue += y;
                ++blues;
            } else if (r > 2 * b + 40) {
                red += y;
                ++reds;
            }
        }
    }
    // Enough pixels of each colour that a few stray ones can't decide the mean.
    EXPECT_GT(blues, 1000);
    EXPECT_GT(reds, 1000);
    // A failed EXPECT doesn't stop the function, so the divisor is kept at 1 or more; a colour
    // that wasn't found gives row 0.
    return {blue / std::max(blues, 1), red / std::max(reds, 1)};
}

TEST(PreviewTest, AModelIsFramedAndPosedByItsClipAtThatTime) {
    std::string error;
    // Must come before the drawing; a machine without OpenGL ES skips the test instead of failing
    // it.
    if (!Platform::GlContext::CreateHeadless(error)) {
        GTEST_SKIP() << "no OpenGL ES context can be made here: " << error;
    }
    const auto model = ArmModel();
    // No clip is named here, yet the summary must mention 'swing': the model's one clip is picked
    // by default.
    const auto up = Preview::DrawModel(BytesOf(model), "arm.glb", 0, "");
    const auto down = Preview::DrawModel(BytesOf(model), "arm.glb", 1, "swing");
    ASSERT_EQ(up.picture->Width(), Preview::ModelWidth);
    EXPECT_NE(up.summary.find("'swing' at 0.00 s of 1.00 s"), std::string::npos) << up.summary;
    const auto [upBlue, upRed] = BlueAndRedRows(*up.picture);
    const auto [downBlue, downRed] = BlueAndRedRows(*down.picture);
    EXPECT_LT(upBlue, upRed - 50);  // rows run down: the arm stands over the base
    // After the half turn the arm hangs from the base's top face to well below it, so its mean row
    // is lower in the picture than the base's.
    EXPECT_GT(downBlue, downRed + 50);
    const auto corner = up.picture->Pixels()[0];
    EXPECT_LT(corner >> 16 & 0xFF, 60);  // the dark backdrop, not the model

    // An unknown clip must be answered with the names that exist, and a time of 1.5 s with the
    // clip's real length.
    const struct {
        const char* clip;
        double time;
        const char* reason;
    } refusals[] = {{"jump", 0, "no clip 'jump' (its clips: swing)"}, {"swing", 1.5, "lasts 1.00 s"}};
    for (const auto& c : refusals) {
        try {
            Preview::DrawModel(BytesOf(model), "arm.glb", c.time, c.clip);
            ADD_FAILURE() << c.clip << ": drawn";
        } catch (const PackError& thrown) {
            EXPECT_NE(std::string(thrown.what()).find(c.reason), std::string::npos) << thrown.what();
        }
    }
}

TEST(PreviewTest, TheCommandWritesThePictureOrSaysWhatIsWrong) {
    Testing::ScratchFolder folder;
    const auto file = folder.Path() / "gift.svga";
    const auto movie = MovieWithASound();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(movie.data()), static_cast<std::streamsize>(movie.size()));
    const auto out = (folder.Path() / "gift.png").string();
    // The words are taken by value, so the char pointers handed to Main are writable and stay
    // valid until it returns. They hold only the arguments, with no program name in front.
    const auto run = [](std::vector<std::string> words) {
        std::vector<char*> arguments;
        for (auto& word : words) {
            arguments.push_back(word.data());
        }
        return Preview::Main(arguments);
    };
    // At 0.03 s a frame, 0.25 s falls in frame 8, where the square spans x 80 to 90; the check
    // below looks at 85.
    ASSERT_EQ(run({file.string(), "--out", out, "--time", "0.25"}), 0);
    const auto written = Platform::Image::DecodeFile(out);
    ASSERT_TRUE(written.image) << written.error;
    EXPECT_EQ(written.image->Width(), 100);
    EXPECT_GT(AlphaAt(*written.image, 85, 25), 0.9F);  // frame 8

    // Exit code 2 is for a command that is itself wrong: no --out, a time that isn't a number, an
    // unknown option. Code 1 is for a well-formed command whose input can't be read, here a
    // missing file and a folder.
    EXPECT_EQ(run({file.string()}), 2);
    EXPECT_EQ(run({file.string(), "--out", out, "--time", "soon"}), 2);
    EXPECT_EQ(run({file.string(), "--out", out, "--speed", "2"}), 2);
    EXPECT_EQ(run({(folder.Path() / "missing.svga").string(), "--out", out}), 1);
    EXPECT_EQ(run({folder.Path().string(), "--out", out}), 1);
}

// The arm as an artist's export often is: a .gltf beside its .bin, from the .glb's two chunks.
TEST(PreviewTest, AGltfIsDrawnWithTheBufferBesideIt) {
    std::string error;
    if (!Platform::GlContext::CreateHeadless(error)) {
        GTEST_SKIP() << "no OpenGL ES context can be made here: " << error;
    }
    const auto glb = ArmModel();
    // Each chunk in a .glb is a 4-byte length, a 4-byte type and then the data. Returns the data
    // and the offset of the next chunk: with a length of 400 at offset 12, the data starts at 20
    // and the next chunk at 420.
    const auto chunk = [&](std::size_t at) {
        std::uint32_t length = 0;
        std::memcpy(&length, glb.data() + at, 4);
        return std::pair{glb.substr(at + 8, length), at + 8 + length};
    };
    // The file header takes 12 bytes; the JSON chunk follows it and the binary one comes after
    // that.
    const auto [jsonText, binAt] = chunk(12);
    const auto [bin, end] = chunk(binAt);
    auto json = nlohmann::json::parse(jsonText);
    // In a .glb the first buffer can leave out its uri and mean the binary chunk. A separate .gltf
    // has no such chunk, so the buffer must name its file.
    json["buffers"][0]["uri"] = "arm.bin";
    Testing::ScratchFolder folder;
    std::ofstream(folder.Path() / "arm.gltf") << json.dump();
    const auto out = (folder.Path() / "arm.png").string();
    EXPECT_THROW(Preview::Run({.file = folder.Path() / "arm.gltf", .out = out}), PackError);  // no arm.bin yet
    std::ofstream(folder.Path() / "arm.bin", std::ios::binary) << bin;
    // The same call as the one that threw; only arm.bin has been added, so the buffer is what made
    // the difference.
    Preview::Run({.file = folder.Path() / "arm.gltf", .out = out});
    const auto written = Platform::Image::DecodeFile(out);
    ASSERT_TRUE(written.image) << written.error;
    // Called for its own checks that enough blue and red pixels were drawn; the rows aren't
    // needed.
    BlueAndRedRows(*written.image);
}

}  // namespace
}  // namespace Ulvane::Packer
