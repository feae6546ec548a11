#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Image.h"
#include "stage3d/editor/FaceScreenShot.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

TEST(FaceScreenShotTest, TheFaceSquareSitsOneScreenWidthAboveTheBottom) {
    const auto face = FaceScreenShot::PictureRect(1080, 1920, true);
    EXPECT_EQ(face.x, 108);
    EXPECT_EQ(face.y, 1080);
    EXPECT_EQ(face.width, 864);
    EXPECT_EQ(face.height, 864);
    const auto half = FaceScreenShot::PictureRect(1081, 1921, false);
    EXPECT_EQ(half.x, 0);
    EXPECT_EQ(half.y, 960);
    EXPECT_EQ(half.width, 1081);
    EXPECT_EQ(half.height, 960);
}

// Each pixel holds its own position, so the cut shows where every pixel came from.
std::shared_ptr<const Platform::Image> Numbered(int width, int height) {
    std::vector<std::uint32_t> pixels;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            pixels.push_back(0xFF000000U | static_cast<std::uint32_t>(row) << 8U | static_cast<std::uint32_t>(column));
        }
    }
    return Platform::Image::FromPixels(width, height, std::move(pixels));
}

TEST(FaceScreenShotTest, TheCutKeepsItsSizeAndPaintsWhatLiesAboveAWideScreenBlack) {
    // 100 × 160 (a 16:9 screen): the square spans 100 to 180 from the bottom, above the top at 160.
    const auto screen = Numbered(100, 160);
    const auto picture = FaceScreenShot::Cut(*screen, true);
    ASSERT_EQ(picture->Width(), 80);
    ASSERT_EQ(picture->Height(), 80);
    const auto at = [&](int column, int row) {
        return picture->Pixels()[static_cast<std::size_t>(row) * 80U + static_cast<std::size_t>(column)];
    };
    EXPECT_EQ(at(0, 0), 0xFF000000U);    // 179 from the bottom: outside
    EXPECT_EQ(at(79, 19), 0xFF000000U);  // 160 from the bottom: just outside
    // 159 from the bottom is the screen's top row; the square's bottom row is screen row 59.
    EXPECT_EQ(at(0, 20), 0xFF000000U | 0U << 8U | 10U);
    EXPECT_EQ(at(79, 79), 0xFF000000U | 59U << 8U | 89U);

    const auto tall = FaceScreenShot::Cut(*Numbered(100, 400), true);
    EXPECT_EQ(tall->Pixels()[0], 0xFF000000U | 220U << 8U | 10U);  // 179 from the bottom of 400
}

TEST(FaceScreenShotTest, OneRequestGetsOneOpaqueRgbPngOfTheFaceSquareAfterTheNextRendering) {
    Platform::Engine engine(Platform::EngineSettings{});
    auto& shot = engine.CreateObject("camera").AddBehaviour<FaceScreenShot>();
    FaceScreenShot::SetScreenReader([] { return Numbered(100, 400); });
    std::vector<std::vector<std::uint8_t>> pictures;
    shot.GetScreenShot([&](std::vector<std::uint8_t> png) { pictures.push_back(std::move(png)); });
    engine.Frame();
    engine.Frame();
    FaceScreenShot::SetScreenReader(nullptr);
    ASSERT_EQ(pictures.size(), 1U);
    const auto& png = pictures.front();
    // The header's bit depth and colour type: 8 bits of red, green and blue, no alpha.
    ASSERT_GT(png.size(), 26U);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
    const auto decoded = Platform::Image::Decode(png);
    ASSERT_TRUE(decoded.image) << decoded.error;
    EXPECT_EQ(decoded.image->Width(), 80);
    EXPECT_EQ(decoded.image->Height(), 80);
    EXPECT_EQ(decoded.image->Pixels()[0], 0xFF000000U | 220U << 8U | 10U);
}

}  // namespace
}  // namespace Ulvane
