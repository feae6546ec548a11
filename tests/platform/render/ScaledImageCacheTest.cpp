#include "platform/render/Canvas.h"
#include "platform/render/CoverageMaskCache.h"
#include "platform/render/Image.h"
#include "platform/render/ScaledImageCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace Ulvane::Platform {
namespace {

// Gradients, a checker of hard edges and partial alpha.
std::shared_ptr<Image> Pattern(int width, int height) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool dark = (x / 3 + y / 2) % 2 == 0;
            const std::uint32_t a = dark ? 255 : 170;
            const auto c = [&](int value) {
                return static_cast<std::uint32_t>((value % 160 + (dark ? 0 : 60)) * a / 255);
            };
            pixels.push_back(a << 24 | c(x * 6) << 16 | c(y * 8) << 8 | c((x + y) * 3));
        }
    }
    return std::make_shared<Image>(width, height, std::move(pixels));
}

// The largest difference of any component between two canvases, in 1/255 steps.
int Difference(const Canvas& a, const Canvas& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.Pixels().size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            worst = std::max(worst, std::abs(static_cast<int>(a.Pixels()[i] >> shift & 0xFF) -
                                             static_cast<int>(b.Pixels()[i] >> shift & 0xFF)));
        }
    }
    return worst;
}

void Draw(Canvas& canvas, const Image& image, float scale, float scrolled, const Rect& box, ImageFit fit, Color tint) {
    canvas.Clear({0.2F, 0.4F, 0.6F, 1});
    canvas.Save();
    canvas.Scale(scale, scale);
    canvas.Translate(0, -scrolled);
    canvas.DrawImage(image, box, fit, tint);
    canvas.Restore();
}

// Every frame of a scroll, drawn from kept copies, matches resampling the picture afresh:
// down and up, cropped, tinted, on whole pixels and between them. The resampler rounds
// positions to 1/65536 and weights to 1/128, and the copy reaches a position by another sum,
// so a component may differ by 2 steps at the sharpest edges; a shifted or blurred copy
// differs by tens.
TEST(ScaledImageCacheTest, KeptCopiesDrawTheSamePixelsAsResampling) {
    const auto picture = Pattern(40, 30);
    struct Case {
        float scale;
        Rect box;
        ImageFit fit;
        Color tint;
    };
    const Case cases[] = {
        {1.92F, {3, 5, 24, 24}, ImageFit::Fill, {1, 1, 1, 1}},
        {1.92F, {2.3F, 4.1F, 30, 20}, ImageFit::Cover, {1, 1, 1, 1}},
        {1, {1, 1, 57, 33}, ImageFit::Contain, {1, 0.5F, 0.25F, 0.8F}},
        {0.5F, {0, 0, 90, 90}, ImageFit::Fill, {1, 1, 1, 1}},
    };
    for (const auto& [scale, box, fit, tint] : cases) {
        Canvas cached(96, 96);
        Canvas fresh(96, 96);
        fresh.KeepCopies(false);
        // A steady scroll step between whole pixels, run long enough to come back to each phase.
        for (int frame = 0; frame < 30; ++frame) {
            const float scrolled = static_cast<float>(frame) * 7.0F / 25.0F;
            Draw(cached, *picture, scale, scrolled, box, fit, tint);
            Draw(fresh, *picture, scale, scrolled, box, fit, tint);
            ASSERT_LE(Difference(cached, fresh), 2) << "scale " << scale << " frame " << frame;
        }
    }
}

// Rounded fills drawn through kept coverage masks match rasterising the outline in place on
// every frame of a scroll, and rounded pictures match the picture clipped to its outline:
// whole and uneven corners, opaque and translucent colours, inside an opacity group, and
// under clips that a box crosses (those are rasterised in place), cuts fractionally or rounds.
TEST(ScaledImageCacheTest, KeptMasksDrawTheSamePixelsAsRasterising) {
    const auto picture = Pattern(40, 30);
    struct Case {
        float scale;
        Rect box;
        CornerRadii radii;
        Rect clip;  // none when empty
        CornerRadii clipRadii;
        bool group;
    };
    const Case cases[] = {
        {1.92F, {3, 5, 24, 24}, CornerRadii::All(12), {}, {}, false},
        {1.92F, {2.3F, 4.1F, 30, 20}, {8, 0, 8, 3}, {0, 9.7F, 50, 20.6F}, {}, false},
        {1, {1, 1, 57, 33}, CornerRadii::All(9), {}, {}, true},
        {2.5F, {4, 2, 30, 14}, CornerRadii::All(7), {0, 0, 38, 30}, CornerRadii::All(10), false},
    };
    const Color colors[] = {{1, 0.33F, 0.26F, 1}, {1, 0.33F, 0.26F, 0.12F}};
    enum class Shape { Fills, Picture, ClippedPicture };
    const auto draw = [&](Canvas& canvas, const Case& c, float scrolled, Shape shape) {
        canvas.Clear({0.2F, 0.4F, 0.6F, 1});
        canvas.Save();
        canvas.Scale(c.scale, c.scale);
        if (c.clip.width > 0) {
            canvas.ClipRoundedRect(c.clip, c.clipRadii);
        }
        canvas.Translate(0, -scrolled);
        if (c.group) {
            canvas.BeginOpacity(0.6F);
        }
        if (shape == Shape::Fills) {
            for (const Color& color : colors) {
                canvas.FillRoundedRect(c.box, c.radii, color);
                canvas.Translate(c.box.width / 3, 0);
            }
        } else if (shape == Shape::Picture) {
            canvas.DrawImage(*picture, c.box, ImageFit::Cover, {1, 1, 1, 1}, c.radii);
        } else {
            canvas.ClipRoundedRect(c.box, c.radii);
            canvas.DrawImage(*picture, c.box, ImageFit::Cover);
        }
        if (c.group) {
            canvas.EndOpacity();
        }
        canvas.Restore();
    };
    for (const Case& c : cases) {
        Canvas cached(96, 96);
        Canvas fresh(96, 96);
        fresh.KeepCopies(false);
        Canvas clipped(96, 96);
        for (int frame = 0; frame < 30; ++frame) {
            const float scrolled = static_cast<float>(frame) * 7.0F / 25.0F;
            draw(cached, c, scrolled, Shape::Fills);
            draw(fresh, c, scrolled, Shape::Fills);
            ASSERT_EQ(Difference(cached, fresh), 0) << "fills at scale " << c.scale << ", frame " << frame;
            draw(cached, c, scrolled, Shape::Picture);
            draw(clipped, c, scrolled, Shape::ClippedPicture);
            ASSERT_EQ(Difference(cached, clipped), 0) << "picture at scale " << c.scale << ", frame " << frame;
        }
    }
    // A frame drawn again takes the masks it made.
    Canvas canvas(96, 96);
    draw(canvas, cases[0], 2.0F, Shape::Fills);
    const std::size_t held = CoverageMaskCache::Instance().Count();
    draw(canvas, cases[0], 2.0F, Shape::Fills);
    EXPECT_EQ(CoverageMaskCache::Instance().Count(), held);
}

TEST(ScaledImageCacheTest, MasksStayWithinTheirBudgetDroppingTheLeastRecentlyUsed) {
    CoverageMaskCache cache(3 * 100);  // three masks of 10×10
    const auto mask = [] {
        auto made = std::make_shared<CoverageMaskCache::Mask>();
        made->width = made->height = made->stride = 10;
        made->coverage.assign(100, 0);
        return made;
    };
    const auto key = [](float width) { return CoverageMaskCache::Key{.scaleX = 1, .scaleY = 1, .width = width}; };
    for (float width = 1; width <= 3; ++width) {
        cache.Put(key(width), mask());
    }
    ASSERT_TRUE(cache.Find(key(1)));
    cache.Put(key(4), mask());
    cache.Put(key(4), mask());  // a second mask for a key replaces the first
    EXPECT_EQ(cache.Count(), 3U);
    EXPECT_EQ(cache.Bytes(), 300U);
    EXPECT_TRUE(cache.Find(key(1)));
    EXPECT_FALSE(cache.Find(key(2)));
    EXPECT_TRUE(cache.Find(key(4)));
}

TEST(ScaledImageCacheTest, RefilledOrFreedPictureLosesItsCopies) {
    ScaledImageCache& cache = ScaledImageCache::Instance();
    auto picture = std::make_shared<Image>(8, 8, std::vector<std::uint32_t>(64, 0xFFFF0000));
    Canvas canvas(32, 32);
    canvas.DrawImage(*picture, {0, 0, 16, 16});
    const std::size_t held = cache.Count();
    // The same draw again takes the kept copy rather than adding one.
    canvas.DrawImage(*picture, {0, 0, 16, 16});
    EXPECT_EQ(cache.Count(), held);
    EXPECT_EQ(canvas.PixelAt(8, 8).r, 1);

    std::ranges::fill(picture->Refill(), 0xFF0000FF);
    canvas.DrawImage(*picture, {0, 0, 16, 16});
    EXPECT_EQ(canvas.PixelAt(8, 8).b, 1);
    EXPECT_EQ(canvas.PixelAt(8, 8).r, 0);
    EXPECT_EQ(cache.Count(), held) << "the old pixels' copy is replaced, not kept beside the new one";

    picture.reset();
    EXPECT_EQ(cache.Count(), held - 1);
}

TEST(ScaledImageCacheTest, StaysWithinItsBudgetDroppingTheLeastRecentlyUsed) {
    ScaledImageCache cache(3 * 400);  // three copies of 10×10
    const auto copy = [] {
        auto made = std::make_shared<ScaledImageCache::Copy>();
        made->width = made->height = 10;
        made->pixels.assign(100, 0);
        return made;
    };
    const auto key = [](std::uint64_t image) {
        return ScaledImageCache::Key{.image = image, .width = 10, .height = 10};
    };
    for (std::uint64_t image = 1; image <= 3; ++image) {
        cache.Put(key(image), copy());
    }
    ASSERT_TRUE(cache.Find(key(1)));  // now the most recently used
    cache.Put(key(4), copy());
    EXPECT_EQ(cache.Count(), 3U);
    EXPECT_EQ(cache.Bytes(), 1200U);
    EXPECT_TRUE(cache.Find(key(1)));
    EXPECT_FALSE(cache.Find(key(2)));

    auto huge = std::make_shared<ScaledImageCache::Copy>();
    huge->pixels.assign(1000, 0);
    cache.Put(key(5), huge);
    EXPECT_FALSE(cache.Find(key(5)));
    EXPECT_EQ(cache.Count(), 3U);

    cache.Forget(1);
    EXPECT_FALSE(cache.Find(key(1)));
    EXPECT_EQ(cache.Bytes(), 800U);
}

}  // namespace
}  // namespace Ulvane::Platform
