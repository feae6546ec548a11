/*
 * Plays small movies built in memory through SvgaMoviePlay and checks which callbacks arrive and
 * how often. The fixture resets the shared scheduler and installs its own clock before each test;
 * RunUntil then alternates clock steps with pending scheduler work until a condition holds.
 */
#include "PictureFiles.h"
#include "stage3d/movie/SvgaMoviePlay.h"

#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/render/Canvas.h"
#include "platform/render/MovieWriter.h"
#include "support/LogGuard.h"
#include "support/Polling.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

std::vector<std::uint8_t> TwoFrameMovie() {
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
    return Platform::MovieWriter::Write(
        {.params = Platform::MovieParams{.viewBoxWidth = 20, .viewBoxHeight = 10, .fps = 30, .frames = 2},
         .images = {{"dot", Testing::EncodePng(4, 4, rgba)}},
         .sprites = {{.imageKey = "dot", .frames = std::vector<Platform::MovieFrame>(2, {.alpha = 1})}}});
}

class SvgaMoviePlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::MainScheduler::Instance().Reset();
        Platform::Clock::Install(&clock);
    }
    // Frames of 1/30 s until `done`, waiting for the pool's reading in between.
    bool RunUntil(const std::function<bool()>& done) {
        return Testing::PollUntil([&] {
            clock.Advance(1.0 / 30);
            Platform::MainScheduler::Instance().RunPending();
            return done();
        });
    }
    Platform::ManualClock clock;
};

TEST_F(SvgaMoviePlayTest, PlaysOnceShowingEachFrameAndCompletesOnce) {
    int frames = 0;
    int first = 0;
    int completed = 0;
    // Declared before it is created because the completion callback captures it by reference.
    std::unique_ptr<SvgaMoviePlay> play;
    play = std::make_unique<SvgaMoviePlay>(
        TwoFrameMovie(), "dots",
        [&](const Platform::Canvas& canvas) {
            EXPECT_EQ(canvas.Width(), 20);
            ++frames;
        },
        [&] { ++first; },
        [&] {
            ++completed;
            // The play is destroyed while its own callback runs, so SvgaMoviePlay must not touch
            // its members after calling it.
            play.reset();  // as a holder does at the end
        });
    ASSERT_TRUE(RunUntil([&] { return completed > 0; }));
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(play, nullptr);
}

TEST_F(SvgaMoviePlayTest, ARefusedMovieIsLoggedAndCompletesAtOnceWithoutAFirstFrame) {
    Testing::ExpectErrorLog("movie broken refused");
    auto file = TwoFrameMovie();
    // Losing the last 12 bytes leaves the movie incomplete, so it is refused instead of played.
    file.resize(file.size() - 12);
    int first = 0;
    int completed = 0;
    SvgaMoviePlay play(file, "broken", nullptr, [&] { ++first; }, [&] { ++completed; });
    ASSERT_TRUE(RunUntil([&] { return completed > 0; }));
    // Another second of clock time, ten steps of 0.1 s, would bring out a second completion or a
    // late first frame.
    for (int i = 0; i < 10; ++i) {
        clock.Advance(0.1);
        Platform::MainScheduler::Instance().RunPending();
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(first, 0);
}

}  // namespace
}  // namespace Ulvane
