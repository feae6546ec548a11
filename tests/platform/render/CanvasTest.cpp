/*
 * Draws small shapes and pictures on in-memory canvases and reads single pixels back to check
 * fitting, clipping, borders, opacity, transforms and PNG output. Most tests start from a fresh,
 * transparent canvas and ask Painted whether a point was covered; where blending matters they
 * compare colour channels with a small tolerance. Points are chosen so that a likely mistake, such
 * as a missing clip or swapped transforms, changes the answer.
 */
#include "PictureFiles.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "support/LogGuard.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <limits>

namespace Ulvane::Platform {
namespace {

constexpr Color Red{1, 0, 0, 1};

// Looks at alpha alone, so it means something only on a canvas that was not cleared to an opaque
// colour. The halfway threshold settles partly covered edge pixels one way or the other.
bool Painted(const Canvas& canvas, int x, int y) {
    return canvas.PixelAt(x, y).a > 0.5F;
}

std::shared_ptr<const Image> Solid(int width, int height, std::uint32_t pixel) {
    // The cast comes before the multiplication, so the pixel count is worked out in size_t and not
    // in int.
    return Image::FromPixels(width, height,
                             std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, pixel));
}

TEST(CanvasTest, FitsPicturesByMode) {
    const Rect box{10, 10, 100, 100};
    struct Case {
        ImageFit fit;
        Rect expected;
    };
    // The picture is 200 by 100. Contain scales by 0.5 to 100 by 50 and centres it: y = 10 + (100
    // - 50) / 2 = 35. Cover keeps scale 1, so x = 10 + (100 - 200) / 2 = -40 and the sides
    // overflow the box.
    for (const auto& [fit, expected] : {Case{ImageFit::Fill, box}, Case{ImageFit::Contain, {10, 35, 100, 50}},
                                        Case{ImageFit::Cover, {-40, 10, 200, 100}}}) {
        EXPECT_EQ(FitImage(200, 100, box, fit), expected) << static_cast<int>(fit);
    }
    // A picture without width must give an empty rectangle instead of a division by zero.
    EXPECT_EQ(FitImage(0, 100, box, ImageFit::Cover).width, 0);
}

// Layers composite over each other where they are opaque and let the lower one show elsewhere.
TEST(CanvasTest, CompositesAnotherCanvasOverItself) {
    Canvas bottom(4, 4);
    bottom.Clear({0, 0, 1, 1});
    Canvas top(4, 4);
    top.FillRoundedRect({0, 0, 2, 4}, {}, {1, 0, 0, 1});
    bottom.DrawCanvas(top, 0, 0);
    EXPECT_EQ(bottom.PixelAt(0, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(bottom.PixelAt(3, 1), (Color{0, 0, 1, 1}));
    // Shifted by 2, the red half now covers columns 2 and 3.
    bottom.DrawCanvas(top, 2, 0);
    EXPECT_EQ(bottom.PixelAt(3, 1), (Color{1, 0, 0, 1}));
}

TEST(CanvasTest, DrawsPicturesInsideTheirBox) {
    const auto wide = Solid(20, 10, 0xFFFF0000);
    Canvas contain(100, 100);
    // Scaled by 5 to 100 by 50, the picture fills y 25 to 75, which leaves 20 and 80 in the empty
    // bands.
    contain.DrawImage(*wide, {0, 0, 100, 100}, ImageFit::Contain);
    EXPECT_FALSE(Painted(contain, 50, 20));  // the band above the picture
    EXPECT_TRUE(Painted(contain, 50, 50));
    EXPECT_FALSE(Painted(contain, 50, 80));

    Canvas cover(100, 100);
    // Covering the box takes a scale of 4, so the picture is 80 by 40 and spans x 0 to 80. Without
    // a clip to the box, x = 10 and x = 70 would be painted.
    cover.DrawImage(*wide, {20, 20, 40, 40}, ImageFit::Cover);
    EXPECT_TRUE(Painted(cover, 21, 21));
    EXPECT_TRUE(Painted(cover, 58, 58));
    EXPECT_FALSE(Painted(cover, 10, 40));  // where the covering picture overflows the box
    EXPECT_FALSE(Painted(cover, 70, 40));
}

TEST(CanvasTest, TintsPictures) {
    const auto white = Solid(4, 4, 0xFFFFFFFF);
    Canvas canvas(10, 10);
    canvas.DrawImage(*white, {0, 0, 10, 10}, ImageFit::Fill, {0, 1, 0, 0.5F});
    const Color pixel = canvas.PixelAt(5, 5);
    EXPECT_NEAR(pixel.a, 0.5F, 0.02F);
    EXPECT_NEAR(pixel.r, 0, 0.02F);
    // Green reads as 1 and not 0.5, so PixelAt returns colour that is not multiplied by alpha.
    EXPECT_NEAR(pixel.g, 1, 0.02F);
}

TEST(CanvasTest, ClipsToRoundedCorners) {
    Canvas canvas(100, 100);
    canvas.Save();
    // A radius of 200 is twice what the box can hold. Even at 100, its arc is centred on (0, 0),
    // and the point (95, 95) lies about 135 away, outside it.
    canvas.ClipRoundedRect({0, 0, 100, 100}, {.topLeft = 30, .bottomRight = 200});
    canvas.FillRoundedRect({0, 0, 100, 100}, {}, Red);
    canvas.Restore();
    EXPECT_FALSE(Painted(canvas, 2, 2));  // cut by the top-left radius
    EXPECT_TRUE(Painted(canvas, 97, 2));  // the top-right corner is square
    EXPECT_TRUE(Painted(canvas, 50, 50));
    EXPECT_FALSE(Painted(canvas, 95, 95));  // an oversized radius is scaled down, not ignored
    canvas.FillRoundedRect({0, 0, 100, 100}, {}, Red);
    EXPECT_TRUE(Painted(canvas, 2, 2));  // the clip ended with Restore
}

TEST(CanvasTest, DrawsBordersInsideTheBox) {
    Canvas canvas(100, 100);
    // Sides left out have no width. With a radius of 20 the corner's centre is (20, 20), and pixel
    // (1, 1) is about 26 away, so it stays empty although it lies within the left border's 10.
    canvas.DrawBorder({0, 0, 100, 100}, CornerRadii::All(20), {.left = 10, .top = 2}, Red);
    EXPECT_TRUE(Painted(canvas, 5, 50));
    EXPECT_FALSE(Painted(canvas, 50, 50));
    EXPECT_FALSE(Painted(canvas, 95, 50));  // no right border
    EXPECT_TRUE(Painted(canvas, 50, 1));
    EXPECT_FALSE(Painted(canvas, 1, 1));  // outside the rounded corner

    Canvas stroked(100, 100);
    stroked.StrokeRoundedRect({10, 10, 80, 80}, {}, 4, Red);
    EXPECT_TRUE(Painted(stroked, 10, 50));
    EXPECT_FALSE(Painted(stroked, 50, 50));
}

TEST(CanvasTest, OpacityGroupsCompositeOnce) {
    Canvas canvas(100, 100);
    canvas.BeginOpacity(0.5F);
    // The two squares overlap from 40 to 60. Faded one by one, they would reach an alpha of 0.5 +
    // 0.5 × 0.5 = 0.75 there.
    canvas.FillRoundedRect({0, 0, 60, 60}, {}, Red);
    canvas.FillRoundedRect({40, 40, 60, 60}, {}, Red);
    canvas.EndOpacity();
    // Overlapping children do not add up: the overlap is as transparent as the rest.
    EXPECT_NEAR(canvas.PixelAt(50, 50).a, 0.5F, 0.02F);
    EXPECT_NEAR(canvas.PixelAt(10, 10).a, 0.5F, 0.02F);
    canvas.FillRoundedRect({0, 0, 10, 10}, {}, Red);
    EXPECT_NEAR(canvas.PixelAt(5, 5).a, 1, 0.01F);
}

TEST(CanvasTest, TransformsMapUnitsToPixels) {
    Canvas canvas(100, 100);
    canvas.Scale(2, 2);
    // Works in units that are already scaled: 10 units are 20 pixels, so the 5-unit square covers
    // pixels 20 to 30. In the other order it would cover 10 to 20 and paint (19, 19).
    canvas.Translate(10, 10);
    canvas.FillRoundedRect({0, 0, 5, 5}, {}, Red);
    EXPECT_TRUE(Painted(canvas, 25, 25));
    EXPECT_FALSE(Painted(canvas, 19, 19));
    EXPECT_FALSE(Painted(canvas, 31, 31));
}

TEST(CanvasTest, DrawsPicturesThroughAMatrixAndSkipsSingularOnes) {
    Canvas canvas(40, 40);
    const auto red = Solid(4, 4, 0xFFFF0000);
    canvas.DrawImageTransformed(*red, 2, 0, 0, 2, 10, 20, 1);  // 8×8 at (10, 20)
    EXPECT_TRUE(Painted(canvas, 12, 22));
    EXPECT_TRUE(Painted(canvas, 17, 27));
    EXPECT_FALSE(Painted(canvas, 19, 29));
    EXPECT_FALSE(Painted(canvas, 8, 22));
    // A quarter turn: x runs down, y runs left.
    canvas.DrawImageTransformed(*red, 0, 1, -1, 0, 35, 0, 0.5F);
    // The turn maps x to 35 - y and y to x, so the picture covers x 31 to 35 and y 0 to 4. The
    // last argument is the opacity.
    EXPECT_NEAR(canvas.PixelAt(33, 2).a, 0.5F, 0.02F);
    // Neither a flattened nor a broken matrix may spoil the canvas for what follows.
    canvas.DrawImageTransformed(*red, 0, 0, 0, 0, 0, 0, 1);
    canvas.DrawImageTransformed(*red, std::numeric_limits<float>::infinity(), 0, 0, 1, 0, 0, 1);
    EXPECT_FALSE(Painted(canvas, 1, 1));
    // An ordinary draw at the same spot shows that the two skipped ones left the canvas usable.
    canvas.DrawImageTransformed(*red, 1, 0, 0, 1, 0, 0, 1);
    EXPECT_TRUE(Painted(canvas, 1, 1));
}

TEST(CanvasTest, RefusesASizeItCannotHold) {
    // Announced first, because the constructor itself logs the error.
    Testing::ExpectErrorLog("cannot make a canvas");
    Canvas canvas(40000, 10);
    // The fallback is one pixel and not zero, so drawing and reading still work on a refused
    // canvas.
    EXPECT_EQ(canvas.Width(), 1);
    EXPECT_EQ(canvas.Pixels().size(), 1U);
    canvas.FillRoundedRect({0, 0, 5, 5}, {}, Red);
    EXPECT_TRUE(Painted(canvas, 0, 0));
}

TEST(CanvasTest, WritesPngThatDecodesToTheSamePixels) {
    Testing::ScratchFolder folder;
    Canvas canvas(40, 30);
    canvas.Clear({0, 0, 1, 1});
    // Half-transparent yellow over blue with rounded corners gives mixed colours, which test the
    // file better than flat ones.
    canvas.FillRoundedRect({5, 5, 20, 10}, CornerRadii::All(4), {1, 1, 0, 0.5F});
    ASSERT_TRUE(canvas.WritePng(folder.Path() / "shot.png"));
    const auto decoded = Image::DecodeFile(folder.Path() / "shot.png");
    ASSERT_TRUE(decoded.image) << decoded.error;
    // The sizes must match before the loop, which uses indices from the decoded picture on the
    // canvas's pixels.
    ASSERT_EQ(decoded.image->Width(), 40);
    ASSERT_EQ(decoded.image->Height(), 30);
    const auto written = canvas.Pixels();
    const auto read = decoded.image->Pixels();
    for (std::size_t i = 0; i < read.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            // Compares the four 8-bit channels one at a time; a difference of 1 allows for
            // rounding.
            ASSERT_NEAR(static_cast<int>(read[i] >> shift & 0xFF), static_cast<int>(written[i] >> shift & 0xFF), 1)
                << "pixel " << i;
        }
    }

    Testing::ExpectErrorLog("cannot write");
    // WritePng does not create missing folders; it logs the error and returns false.
    EXPECT_FALSE(canvas.WritePng(folder.Path() / "missing" / "shot.png"));
}

}  // namespace
}  // namespace Ulvane::Platform
