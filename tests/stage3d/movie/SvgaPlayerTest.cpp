#include "PictureFiles.h"
#include "stage3d/movie/SvgaPlayer.h"

#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/render/Canvas.h"
#include "platform/render/MovieWriter.h"
#include "support/LogGuard.h"
#include "support/Polling.h"

#include <gtest/gtest.h>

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
        std::optional<std::string> error;
        lifetime.Start(
            [&, file]() -> Platform::Task<> { error = co_await player->LoadSvgaFileData(file, "test", "Svga"); });
        EXPECT_TRUE(Testing::PollUntil([&] { return error.has_value(); }));
        return error.value_or("timed out");
    }
    void Load(const MovieEntity& movie) { ASSERT_EQ(Load(Platform::MovieWriter::Write(movie)), ""); }

    // Steps the clock in frames of 1/100 s up to `seconds` from now.
    void Run(double seconds) {
        const double end = clock.Now() + seconds;
        while (clock.Now() < end - 1e-9) {
            clock.Advance(0.01);
            Platform::MainScheduler::Instance().RunPending();
        }
    }

    Platform::ManualClock clock;
    std::unique_ptr<SvgaPlayer> player = std::make_unique<SvgaPlayer>();
    Platform::Lifetime lifetime;
};

TEST_F(SvgaPlayerTest, FrameIntervalFollowsTheFrameRateAndAPassEndsAfterItsLastFrame) {
    for (const auto& [fps, interval] : {std::pair{25, 0.03}, std::pair{24, 0.04}, std::pair{30, 0.03}}) {
        player = std::make_unique<SvgaPlayer>();
        Load(Square(50, fps));
        int done = 0;
        ASSERT_TRUE(player->Play(1, nullptr, [&] { ++done; }));
        EXPECT_DOUBLE_EQ(player->Intervaltime, interval);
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
    player->SetOnFrameDrawn([&] { drawnAt.push_back(clock.Now()); });
    int first = 0;
    double doneAt = -1;
    player->Play(2, [&] { ++first; }, [&] { doneAt = clock.Now(); });
    EXPECT_EQ(first, 1);  // drawn at once, on the call
    Run(0.1);
    ASSERT_EQ(drawnAt.size(), 2U);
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
    EXPECT_EQ(canvas.PixelAt(5, 25).a, 0);
    EXPECT_GT(canvas.PixelAt(25, 25).a, 0.9F);
    EXPECT_GT(canvas.PixelAt(25, 25).r, 0.9F);
}

TEST_F(SvgaPlayerTest, ASpriteWithFewerFramesIsHiddenPastItsEndAndThePlayStillEnds) {
    auto movie = Square(4, 30);
    movie.sprites[0].frames.resize(2);
    Load(movie);
    int done = 0;
    player->Play(1, nullptr, [&] { ++done; });
    Run(0.05);  // frame 1
    EXPECT_TRUE(player->SubSprites()[0]->Visible());
    Run(0.03);  // frame 2: no entry
    EXPECT_FALSE(player->SubSprites()[0]->Visible());
    EXPECT_EQ(player->Canvas()->PixelAt(25, 25).a, 0);
    Run(0.1);
    EXPECT_EQ(done, 1);
}

TEST_F(SvgaPlayerTest, ACallbackMayDestroyThePlayer) {
    Load(Square(2, 30));
    bool first = false;
    player->Play(1, [&] { first = true; }, [&] { player.reset(); });
    Run(0.2);
    EXPECT_TRUE(first);
    EXPECT_EQ(player, nullptr);
    player = std::make_unique<SvgaPlayer>();
    Load(Square(2, 30));
    player->Play(1, [&] { player.reset(); }, nullptr);
    Run(0.2);
    EXPECT_EQ(player, nullptr);
}

TEST_F(SvgaPlayerTest, RefusesBadMoviesAndPlaysNothingWithoutOne) {
    auto file = Platform::MovieWriter::Write(Square(2, 30));
    file.resize(file.size() / 2);
    EXPECT_NE(Load(file), "");
    auto badImage = Square(2, 30);
    badImage.images["square"] = {1, 2, 3};
    EXPECT_NE(Load(Platform::MovieWriter::Write(badImage)).find("does not decode"), std::string::npos);
    EXPECT_TRUE(player->SubSprites().empty());
    Testing::ExpectErrorLog("without a movie");
    int done = 0;
    EXPECT_FALSE(player->Play(1, nullptr, [&] { ++done; }));
    EXPECT_EQ(done, 0);
}

TEST_F(SvgaPlayerTest, ClearingRemovesSpritesAndBitmaps) {
    Load(Square(2, 30));
    player->ClearSubSpritesList();
    EXPECT_TRUE(player->SubSprites().empty());
    EXPECT_TRUE(player->SpriteImages().empty());
    EXPECT_EQ(player->TotalFrame(), 2);
}

}  // namespace
}  // namespace Ulvane
