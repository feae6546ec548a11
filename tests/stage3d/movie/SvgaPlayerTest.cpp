/*
 * Checks SvgaPlayer's timing, drawing, callbacks and refusals with movies made of plain coloured
 * blocks, so that positions and colours can be worked out by hand. The tests write a movie to file
 * bytes, load those through a coroutine and then either play it or draw single frames. Run moves
 * the manual clock and runs the scheduler, while loading is polled without moving the clock, so
 * the time a load takes does not shift the frame times that the tests expect.
 */
#include "PictureFiles.h"
#include "stage3d/movie/SvgaPlayer.h"

#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/render/Canvas.h"
#include "platform/render/MovieWriter.h"
#include "support/LogGuard.h"
#include "support/Polling.h"

#include <gtest/gtest.h>
#include <glm/mat2x2.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace Ulvane {
namespace {

using Platform::MovieEntity;
using Platform::MovieFrame;
using Platform::MovieTransform;

std::vector<std::uint8_t> RedPng(int size) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < size * size; ++i) {
        rgba.insert(rgba.end(), {255, 0, 0, 255});
    }
    return Testing::EncodePng(size, size, rgba);
}

// A movie of `frames` frames: a 10-pixel red square moving right by 10 pixels a frame.
MovieEntity Square(int frames, int fps) {
    MovieEntity movie{
        .version = "2.0",
        .params = Platform::MovieParams{.viewBoxWidth = 100, .viewBoxHeight = 60, .fps = fps, .frames = frames},
        .images = {{"square", RedPng(10)}}};
    Platform::MovieSprite sprite{.imageKey = "square"};
    for (int i = 0; i < frames; ++i) {
        // In frame i the square covers x from 10 * i to 10 * i + 10 and y from 20 to 30, with y
        // down. Frame 2 therefore fills x 20 to 30, and the pixel checks at (5, 25) and (25, 25)
        // hit the middle of frames 0 and 2.
        sprite.frames.push_back({.alpha = 1, .transform = MovieTransform{1, 0, 0, 1, 10.0F * i, 20}});
    }
    movie.sprites.push_back(sprite);
    return movie;
}

class SvgaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::MainScheduler::Instance().Reset();
        Platform::Clock::Install(&clock);
    }

    // Loads `movie` into `player`; the error text, "" once loaded.
    std::string Load(const std::vector<std::uint8_t>& file) {
        // Stays without a value until the coroutine ends, which tells a load still running from
        // one that succeeded with an empty text.
        std::optional<std::string> error;
        lifetime.Start(
            [&, file]() -> Platform::Task<> { error = co_await player->LoadSvgaFileData(file, "test", "Svga"); });
        EXPECT_TRUE(Testing::PollUntil([&] { return error.has_value(); }));
        return error.value_or("timed out");
    }
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but
    // carries on with its next line.
    void Load(const MovieEntity& movie) { ASSERT_EQ(Load(Platform::MovieWriter::Write(movie)), ""); }

    // Steps the clock in frames of 1/100 s up to `seconds` from now.
    void Run(double seconds) {
        const double end = clock.Now() + seconds;
        // The margin of 1e-9 absorbs the rounding of repeated 0.01 additions, which could
        // otherwise cost one step too many. A time that is no multiple of 0.01 is rounded up:
        // Run(0.015) takes two steps.
        while (clock.Now() < end - 1e-9) {
            clock.Advance(0.01);
            Platform::MainScheduler::Instance().RunPending();
        }
    }

    // Members are destroyed in reverse order, so the lifetime that holds a load goes before the
    // player, and the clock goes last.
    Platform::ManualClock clock;
    std::unique_ptr<SvgaPlayer> player = std::make_unique<SvgaPlayer>();
    Platform::Lifetime lifetime;
};

TEST_F(SvgaPlayerTest, FrameIntervalFollowsTheFrameRateAndAPassEndsAfterItsLastFrame) {
    // The expected intervals are whole hundredths of a second, not exactly 1 / fps: 30 fps gives
    // 0.03, and so does 25 fps, so 50 frames last 1.5 s at either rate.
    for (const auto& [fps, interval] : {std::pair{25, 0.03}, std::pair{24, 0.04}, std::pair{30, 0.03}}) {
        player = std::make_unique<SvgaPlayer>();
        Load(Square(50, fps));
        int done = 0;
        ASSERT_TRUE(player->Play(1, nullptr, [&] { ++done; }));
        EXPECT_DOUBLE_EQ(player->Intervaltime, interval);
        // With an interval of 0.03 this asks for 1.485 s, which the steps round up to 1.49, just
        // short of the end at 1.5. The next 0.03 s reaches 1.52 and must bring the one completion.
        Run(50 * interval - 0.015);
        EXPECT_EQ(done, 0) << fps;
        Run(0.03);
        EXPECT_EQ(done, 1) << fps;
        EXPECT_FALSE(player->IsPlaying());
        Run(1);
        EXPECT_EQ(done, 1) << fps;
    }
}

TEST_F(SvgaPlayerTest, OneFramePlayedTwiceDrawsTwiceAndCallsFirstFrameOnce) {
    Load(Square(1, 30));
    std::vector<double> drawnAt;
    // Set before Play, because the first frame is drawn inside that call and would otherwise be
    // missed.
    player->SetOnFrameDrawn([&] { drawnAt.push_back(clock.Now()); });
    int first = 0;
    double doneAt = -1;
    player->Play(2, [&] { ++first; }, [&] { doneAt = clock.Now(); });
    EXPECT_EQ(first, 1);  // drawn at once, on the call
    Run(0.1);
    ASSERT_EQ(drawnAt.size(), 2U);
    // One frame lasts 0.03 s, so the second pass draws at 0.03 and ends at 0.06. The tolerance is
    // a little over one clock step.
    EXPECT_NEAR(drawnAt[1], 0.03, 0.011);
    EXPECT_NEAR(doneAt, 0.06, 0.011);
    EXPECT_EQ(first, 1);
}

TEST_F(SvgaPlayerTest, EndlessPlayNeverCompletesAndPauseStopsWithoutCallback) {
    Load(Square(3, 30));
    int done = 0;
    int ignored = 0;
    player->Play(0, nullptr, [&] { ++done; });
    player->Play(1, [&] { ++ignored; }, [&] { ++ignored; });  // during a play: dropped
    Run(2);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(player->IsPlaying());
    // A pass takes 3 * 0.03 = 0.09 s, so 2 s hold about 22 passes; asking for more than 10 leaves
    // a wide margin.
    EXPECT_GT(player->PlayedCount, 10);
    player->Pause();
    Run(1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(ignored, 0);
}

TEST_F(SvgaPlayerTest, DrawsSpritesWhereTheirMatrixPutsThem) {
    auto movie = Square(3, 30);
    movie.sprites.push_back({.imageKey = "missing", .frames = std::vector<MovieFrame>(3, {.alpha = 1})});
    Load(movie);
    ASSERT_EQ(player->SubSprites().size(), 1U);  // no bitmap, no sprite
    // Draws one frame directly, with no play running and no clock step.
    player->DrawFrame(0);
    const auto& sprite = *player->SubSprites()[0];
    // The world matrix moves by tx and flips the file's downward y.
    EXPECT_FLOAT_EQ(sprite.Matrix()[3][0], 0);
    EXPECT_FLOAT_EQ(sprite.Matrix()[3][1], -20);
    const auto& canvas = *player->Canvas();
    EXPECT_EQ(canvas.Width(), 100);
    EXPECT_GT(canvas.PixelAt(5, 25).a, 0.9F);
    EXPECT_EQ(canvas.PixelAt(15, 25).a, 0);
    player->DrawFrame(2);
    // Frame 0 filled this pixel, so finding it clear shows that the canvas is wiped between
    // frames.
    EXPECT_EQ(canvas.PixelAt(5, 25).a, 0);
    EXPECT_GT(canvas.PixelAt(25, 25).a, 0.9F);
    EXPECT_GT(canvas.PixelAt(25, 25).r, 0.9F);
}

// A 40-pixel picture, clear but for a 10-pixel block of its own colour in each corner.
constexpr int Side = 40;
// Same order as CornerCentres: top left, top right, bottom left, bottom right. Four different
// colours are needed to tell a mirrored or turned picture from an upright one.
const Platform::Color CornerColors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
const glm::vec2 CornerCentres[] = {{5, 5}, {35, 5}, {5, 35}, {35, 35}};

std::vector<std::uint8_t> CornersPng() {
    std::vector<std::uint8_t> rgba(Side * Side * 4, 0);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // Leaves the cross between the corner blocks at zero, fully transparent.
            if ((x >= 10 && x < 30) || (y >= 10 && y < 30)) {
                continue;
            }
            // Right adds 1 and bottom adds 2: pixel (35, 5) gets index 1, green, and pixel (5, 35)
            // gets index 2, blue.
            const auto& color = CornerColors[(x >= 30 ? 1 : 0) + (y >= 30 ? 2 : 0)];
            auto* pixel = &rgba[static_cast<std::size_t>((y * Side + x) * 4)];
            pixel[0] = static_cast<std::uint8_t>(color.r * 255);
            pixel[1] = static_cast<std::uint8_t>(color.g * 255);
            pixel[2] = static_cast<std::uint8_t>(color.b * 255);
            pixel[3] = 255;
        }
    }
    return Testing::EncodePng(Side, Side, rgba);
}

// The linear part of a turn by `degrees` (clockwise on screen, y down) after scaling by
// (sx, sy), then skewing x by `shear` times y: built from its pieces, not from the file's
// letters.
glm::mat2 Turned(float degrees, float sx, float sy, float shear = 0) {
    const float r = glm::radians(degrees);
    const glm::mat2 turn(std::cos(r), std::sin(r), -std::sin(r), std::cos(r));  // columns
    const glm::mat2 scale(sx, 0, 0, sy);
    const glm::mat2 skew(1, 0, shear, 1);
    // A point meets the rightmost matrix first, so the skew works along the picture's own axes.
    // Turned(0, 1, 1, 0.8F) sends (5, 35) to (5 + 0.8 * 35, 35) = (33, 35).
    return turn * scale * skew;
}

TEST_F(SvgaPlayerTest, SkewedTurnedAndMirroredSpritesPutEveryCornerWhereTheMatrixSends) {
    // Each move keeps all four corner centres inside the 200 by 200 view box, where they can be
    // sampled; a new case has to do the same. The last one sends (35, 35) to (1.2 * 35 + 60, -2 *
    // 35 + 170) = (102, 100).
    const struct {
        const char* name;
        glm::mat2 linear;
        glm::vec2 move;
    } cases[] = {
        {"skewed", Turned(0, 1, 1, 0.8F), {60, 50}},
        {"skewed both ways", glm::mat2(1, 0.4F, 0.6F, 1), {50, 40}},
        {"turned, unevenly scaled", Turned(30, 2, 0.75F), {110, 40}},
        {"mirrored and turned", Turned(50, -1.5F, 1), {120, 70}},
        {"mirrored upside down, scaled", Turned(0, 1.2F, -2), {60, 170}},
    };
    for (const auto& c : cases) {
        // Column-major: the picture's x axis lands on (a, b), its y axis on (c, d).
        const float a = c.linear[0][0], b = c.linear[0][1], cc = c.linear[1][0], d = c.linear[1][1];
        MovieEntity movie{
            .version = "2.0",
            .params = Platform::MovieParams{.viewBoxWidth = 200, .viewBoxHeight = 200, .fps = 30, .frames = 1},
            .images = {{"corners", CornersPng()}}};
        movie.sprites.push_back(
            {.imageKey = "corners",
             .frames = {{.alpha = 1, .transform = MovieTransform{a, b, cc, d, c.move.x, c.move.y}}}});
        player = std::make_unique<SvgaPlayer>();
        Load(movie);
        player->DrawFrame(0);
        const auto& canvas = *player->Canvas();
        const auto& sprite = *player->SubSprites()[0];
        for (int corner = 0; corner < 4; ++corner) {
            // Where the view box, y down, must show this corner block.
            const glm::vec2 lands = c.linear * CornerCentres[corner] + c.move;
            // The cast shifts the sample by less than a pixel on each axis, which stays inside the
            // block because its centre is aimed at.
            const auto pixel = canvas.PixelAt(static_cast<int>(lands.x), static_cast<int>(lands.y));
            const auto& want = CornerColors[corner];
            EXPECT_GT(pixel.a, 0.9F) << c.name << " corner " << corner;
            EXPECT_NEAR(pixel.r, want.r, 0.1F) << c.name << " corner " << corner;
            EXPECT_NEAR(pixel.g, want.g, 0.1F) << c.name << " corner " << corner;
            EXPECT_NEAR(pixel.b, want.b, 0.1F) << c.name << " corner " << corner;
            // The world matrix puts the same point there, seen with y up.
            const glm::vec4 world =
                sprite.Matrix() * glm::vec4(CornerCentres[corner].x, -CornerCentres[corner].y, 0, 1);
            EXPECT_NEAR(world.x, lands.x, 1e-3F) << c.name << " corner " << corner;
            EXPECT_NEAR(world.y, -lands.y, 1e-3F) << c.name << " corner " << corner;
        }
    }
}

TEST_F(SvgaPlayerTest, ASpriteWithFewerFramesIsHiddenPastItsEndAndThePlayStillEnds) {
    auto movie = Square(4, 30);
    // The movie still declares four frames, so frames 2 and 3 have no entry for this sprite.
    movie.sprites[0].frames.resize(2);
    Load(movie);
    int done = 0;
    player->Play(1, nullptr, [&] { ++done; });
    Run(0.05);  // frame 1
    EXPECT_TRUE(player->SubSprites()[0]->Visible());
    Run(0.03);  // frame 2: no entry
    EXPECT_FALSE(player->SubSprites()[0]->Visible());
    EXPECT_EQ(player->Canvas()->PixelAt(25, 25).a, 0);
    // Now 0.18 s into the play, past its end at 4 * 0.03 = 0.12.
    Run(0.1);
    EXPECT_EQ(done, 1);
}

TEST_F(SvgaPlayerTest, ACallbackMayDestroyThePlayer) {
    Load(Square(2, 30));
    bool first = false;
    // The completion callback destroys the player that is calling it, so the player must not use
    // its own state afterwards.
    player->Play(1, [&] { first = true; }, [&] { player.reset(); });
    Run(0.2);
    EXPECT_TRUE(first);
    EXPECT_EQ(player, nullptr);
    player = std::make_unique<SvgaPlayer>();
    Load(Square(2, 30));
    // The first frame is drawn within the call, so here the player is gone before Play returns.
    player->Play(1, [&] { player.reset(); }, nullptr);
    Run(0.2);
    EXPECT_EQ(player, nullptr);
}

TEST_F(SvgaPlayerTest, RefusesBadMoviesAndPlaysNothingWithoutOne) {
    auto file = Platform::MovieWriter::Write(Square(2, 30));
    file.resize(file.size() / 2);
    EXPECT_NE(Load(file), "");
    auto badImage = Square(2, 30);
    // The movie is written whole around the damaged picture, so this refusal comes from decoding
    // the image, not from reading the file.
    badImage.images["square"].resize(badImage.images["square"].size() / 2);  // a PNG cut short
    EXPECT_NE(Load(Platform::MovieWriter::Write(badImage)).find("does not decode"), std::string::npos);
    EXPECT_TRUE(player->SubSprites().empty());
    Testing::ExpectErrorLog("without a movie");
    int done = 0;
    // Play reports the missing movie through its result and the log; the completion callback does
    // not run.
    EXPECT_FALSE(player->Play(1, nullptr, [&] { ++done; }));
    EXPECT_EQ(done, 0);
}

TEST_F(SvgaPlayerTest, ClearingRemovesSpritesAndBitmaps) {
    Load(Square(2, 30));
    player->ClearSubSpritesList();
    EXPECT_TRUE(player->SubSprites().empty());
    EXPECT_TRUE(player->SpriteImages().empty());
    // Clearing drops the sprites and bitmaps but keeps the loaded movie's frame count.
    EXPECT_EQ(player->TotalFrame(), 2);
}

}  // namespace
}  // namespace Ulvane
