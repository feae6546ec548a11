/*
 * Plays a two-frame movie on an SvgaCanvas3D, films it with an orthographic camera and reads the
 * rendered screen back to see which frame shows. Movie, screen and camera are sized so that one
 * movie pixel covers one screen pixel, which lets the test probe positions directly. The movie
 * must be loaded before the camera is sized and the play starts.
 */
#include "PictureFiles.h"
#include "platform/engine/EngineFixture.h"
#include "stage3d/movie/SvgaCanvas3D.h"

#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneRenderer.h"
#include "platform/engine/WorldImage.h"
#include "platform/render/GlContext.h"
#include "platform/render/Image.h"
#include "platform/render/MovieWriter.h"
#include "platform/render/RenderTexture.h"
#include "support/Polling.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

// Used both for loading the movie and as the camera's mask bit, 1 << 8; if the two differed, the
// camera would film nothing of it.
constexpr int MovieLayer = 8;

class SvgaCanvas3DTest : public Platform::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        context = Platform::GlContext::CreateHeadless(error);
        if (!context) {
            // Skipping ends SetUp here and the test body does not run, but TearDown still does,
            // with both pointers null.
            GTEST_SKIP() << "no OpenGL ES context can be made here: " << error;
        }
        renderer = Platform::SceneRenderer::Create(*engine, error);
        ASSERT_TRUE(renderer) << error;
        renderer->Screen().Resize(100, 60);
    }
    void TearDown() override {
        // The renderer goes before the engine it was made for, and the GL context last.
        renderer.reset();
        EngineTest::TearDown();
        context.reset();
    }

    std::unique_ptr<Platform::GlContext> context;
    std::unique_ptr<Platform::SceneRenderer> renderer;
};

// A 100 × 60 movie: a red 10-pixel square with its corner at (10, 20), then at (60, 20).
std::vector<std::uint8_t> SquareMovie() {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 100; ++i) {
        rgba.insert(rgba.end(), {255, 0, 0, 255});
    }
    Platform::MovieSprite sprite{.imageKey = "square"};
    for (const float x : {10.0F, 60.0F}) {
        // The first four numbers leave size and rotation as they are; the last two move the
        // square's corner to (x, 20).
        sprite.frames.push_back({.alpha = 1, .transform = Platform::MovieTransform{1, 0, 0, 1, x, 20}});
    }
    return Platform::MovieWriter::Write(
        {.params = Platform::MovieParams{.viewBoxWidth = 100, .viewBoxHeight = 60, .fps = 30, .frames = 2},
         .images = {{"square", Testing::EncodePng(10, 10, rgba)}},
         .sprites = {sprite}});
}

bool Red(const Platform::Image& image, int x, int y) {
    // Red sits in bits 16 to 23 and green in bits 8 to 15, so 0xFFFF0000 passes. Blue is not
    // looked at, and x and y must lie inside the image.
    const auto pixel = image.Pixels()[static_cast<std::size_t>(y * image.Width() + x)];
    return (pixel >> 16 & 255) > 200 && (pixel >> 8 & 255) < 60;
}

TEST_F(SvgaCanvas3DTest, TheCanvasCameraFilmsTheMovieFrameByFrame) {
    auto& root = engine->CreateObject("SvgaCanvas");
    auto& canvas = root.AddBehaviour<SvgaCanvas3D>();
    auto& eye = root.CreateChild("camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    auto& camera = eye.AddBehaviour<Platform::Camera>();
    camera.projection = Platform::Camera::Projection::Orthographic;
    camera.cullingMask = 1U << MovieLayer;
    camera.clearColor = {0, 0, 0, 1};
    // The camera was added after the canvas behaviour, so the canvas has to find it among its
    // children later than its own creation.
    ASSERT_EQ(canvas.SvgaCanvas(), &camera);

    std::optional<std::string> error;
    Platform::Lifetime lifetime;
    lifetime.Start([&]() -> Platform::Task<> { error = co_await canvas.Load(SquareMovie(), "square", MovieLayer); });
    ASSERT_TRUE(Testing::PollUntil([&] { return error.has_value(); }));
    ASSERT_EQ(*error, "");
    // The size is half the visible height: 60 / 200 = 0.3 units, so 0.6 units or 60 pixels in all.
    camera.orthographicSize = canvas.Player().MovieSize().y / 200;  // the whole movie, 100 pixels a unit
    ASSERT_TRUE(canvas.Player().Play(1, nullptr, nullptr));
    EXPECT_FLOAT_EQ(canvas.Sprites()->Width(), 1.0F);
    Step(0);  // frame 0, drawn by the play's start
    auto shot = renderer->Screen().ReadPixels();
    // The probes are the middles of the two places: (15, 25) lies in the square at (10, 20), (65,
    // 25) in the one at (60, 20).
    EXPECT_TRUE(Red(*shot, 15, 25));
    EXPECT_FALSE(Red(*shot, 65, 25));
    Step(0.03);
    shot = renderer->Screen().ReadPixels();
    EXPECT_FALSE(Red(*shot, 15, 25));
    EXPECT_TRUE(Red(*shot, 65, 25));
}

}  // namespace
}  // namespace Ulvane
