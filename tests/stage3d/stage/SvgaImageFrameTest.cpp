// The seat-frame movie: its layer and camera by seat, an endless play into the scenery's
// seat-frame texture, and its end by removal or by a movie that cannot start.
#include "PackedRoom.h"
#include "StageFixture.h"
#include "platform/engine/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/MovieWriter.h"
#include "platform/render/PngEncoder.h"
#include "stage3d/movie/SvgaCanvas3D.h"
#include "stage3d/stage/RoomObject3D.h"
#include "stage3d/stage/SvgaImageFrame.h"
#include "support/CataloguePackage.h"
#include "support/LogGuard.h"
#include "support/Polling.h"

#include <gtest/gtest.h>

namespace Ulvane::Testing {
namespace {

// A movie 180 wide: one sprite over two frames.
std::string RingMovie() {
    const auto png =
        Platform::PngEncoder::Encode(*Platform::Image::FromPixels(2, 2, std::vector<std::uint32_t>(4, 0xFFFF5543)));
    // `imageKey` has to match a key in `images`. Two frames at 30 a second make one pass a
    // fifteenth of a second long, so a second of play covers fifteen passes.
    const Platform::MovieSprite sprite{.imageKey = "ring", .frames = {{.alpha = 1}, {.alpha = 0.5F}}};
    const auto bytes = Platform::MovieWriter::Write(
        {.params = Platform::MovieParams{.viewBoxWidth = 180, .viewBoxHeight = 120, .fps = 30, .frames = 2},
         .images = {{"ring", png}},
         .sprites = {sprite}});
    return {bytes.begin(), bytes.end()};
}

class SvgaImageFrameTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        movies = std::make_unique<CataloguePackage>(
            std::map<std::string, std::string>{{"Svga_ring", RingMovie()}, {"Svga_broken", "not a movie"}},
            "SvgaPackage");
        // The frame's camera draws into a texture owned by this scenery, so the scene must have it
        // before a frame plays.
        scene.scenery = &engine->CreateObject("Room").AddBehaviour<RoomObject3D>();
        IStageScene::SetKaraoke(&scene);
        Step();
    }
    void TearDown() override {
        // Unregistered while the engine still lives, because the scenery the scene points to is
        // destroyed with it.
        IStageScene::SetKaraoke(nullptr);
        movies.reset();
        StageTest::TearDown();
    }
    SvgaImageFrame& Frame() {
        auto& frame = engine->CreateObject("seat frame").AddBehaviour<SvgaImageFrame>();
        frame.moviePackage = &movies->Get();
        return frame;
    }
    // Steps frames until the movie of `frame` plays.
    bool Playing(SvgaImageFrame& frame) {
        // The canvas stays null until the movie has been set up, which can take several tries, so
        // it is tested before its player is used.
        return PollUntil([&] {
            Step();
            return frame.svgaCanvas3D != nullptr && frame.svgaCanvas3D->Player().IsPlaying();
        });
    }

    ShotScene scene;
    std::unique_ptr<CataloguePackage> movies;
};

TEST_F(SvgaImageFrameTest, SeatOneHasALayerAndMaskOfItsOwnAndTheOtherSeatsShareTheSecond) {
    // The mask is one bit shifted by the layer: 1 << 12 is 4096 and 1 << 13 is 8192. Each camera
    // therefore sees the layer of its own canvas and no other.
    const struct {
        int index;
        const char* name;
        int layer;
        std::uint32_t mask;
    } cases[] = {{1, "ImageFrame_1", 12, 4096}, {2, "ImageFrame_2", 13, 8192}, {3, "ImageFrame_3", 13, 8192}};
    for (const auto& [index, name, layer, mask] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(SvgaImageFrame::LayerName(index), name);
        auto& frame = Frame();
        int failed = 0;
        frame.PlaySvga(index, "ring", [&] { ++failed; });
        ASSERT_TRUE(Playing(frame));
        EXPECT_EQ(frame.svgaCanvasObject->Layer(), layer);
        auto* lens = engine->FindObject("New Camera");
        ASSERT_NE(lens, nullptr);
        const auto* camera = lens->GetBehaviour<Platform::Camera>();
        EXPECT_EQ(camera->cullingMask, mask);
        EXPECT_EQ(camera->target, scene.scenery->SvgaRenderTexture());
        EXPECT_EQ(camera->clear, Platform::Camera::Clear::DepthOnly);
        EXPECT_FLOAT_EQ(camera->orthographicSize, 2);  // 180 wide / 90
        frame.RemoveCanvasObject();
        Step();
        lens->SetName("old camera");  // cameras stay; the next case looks for its own
        EXPECT_EQ(failed, 0);
    }
}

TEST_F(SvgaImageFrameTest, AFrameMovieLoopsUntilRemovedAndTakesItsCarrierWithIt) {
    auto& frame = Frame();
    int failed = 0;
    frame.PlaySvga(2, "ring", [&] { ++failed; });
    ASSERT_TRUE(Playing(frame));
    Run(1.0);  // many passes of two frames
    EXPECT_TRUE(frame.svgaCanvas3D->Player().IsPlaying());
    EXPECT_EQ(failed, 0);
    // Removal also destroys the object carrying the frame, so `frame` must not be used after the
    // next step. The camera is left behind.
    frame.RemoveCanvasObject();
    Step();
    EXPECT_EQ(engine->FindObject("SvgaImageFrameCanvas"), nullptr);
    EXPECT_EQ(engine->FindObject("seat frame"), nullptr);
    EXPECT_NE(engine->FindObject("New Camera"), nullptr);

    auto& idle = Frame();
    idle.RemoveCanvasObject();  // no movie: nothing happens
    Step();
    EXPECT_NE(engine->FindObject("seat frame"), nullptr);
}

TEST_F(SvgaImageFrameTest, AMissingOrBrokenMovieCallsBackOnceWithItsReasonLogged) {
    for (const char* name : {"nothing", "broken"}) {
        SCOPED_TRACE(name);
        ExpectErrorLog(std::string("frame movie \"") + name + "\"");
        auto& frame = Frame();
        int failed = 0;
        // No package entry and unreadable content both end in the same callback. It comes from a
        // later frame, so the caller is never re-entered from within PlaySvga().
        frame.PlaySvga(4, name, [&] { ++failed; });
        EXPECT_EQ(failed, 0) << "never at once";
        ASSERT_TRUE(PollUntil([&] {
            Step();
            return failed > 0;
        }));
        // Half a second more, to show that the callback is not repeated.
        Run(0.5);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(engine->FindObject("SvgaImageFrameCanvas"), nullptr);
        // A failed start leaves the carrier object in place, unlike RemoveCanvasObject() on a
        // playing movie, so the test destroys it itself.
        frame.Object().Destroy();
        Step();
    }
}

}  // namespace
}  // namespace Ulvane::Testing
