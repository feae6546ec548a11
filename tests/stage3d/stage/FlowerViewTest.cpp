/*
 * Shows a flower picture in the overlay and follows its animation through rising, staying and
 * shrinking to the completion callback. The fixture supplies a minimal layout with the one named
 * box the view animates, and a package holding the picture. A test calls Open first when it wants
 * a window; without one the view completes inside Show.
 */
#include "platform/render/Image.h"
#include "platform/render/PngEncoder.h"
#include "stage3d/stage/FlowerView.h"
#include "support/CataloguePackage.h"
#include "ui/OverlayFixture.h"

#include <gtest/gtest.h>

namespace Ulvane::Testing {
namespace {

class FlowerViewTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        layouts.Add(LayoutPackage::Default, "GUI_layout_flower_view",
                    R"(<Layout><Box name="icon_image_view" style="width: 96px; height: 96px"/></Layout>)");
        // A 2 × 2 picture in a single colour, encoded as a real PNG. It is stored as "GUI_flower",
        // while the tests ask the view for "flower".
        const auto png = Platform::PngEncoder::Encode(
            *Platform::Image::FromPixels(2, 2, {0xFFFF5543, 0xFFFF5543, 0xFFFF5543, 0xFFFF5543}));
        pictures = std::make_unique<CataloguePackage>(
            std::map<std::string, std::string>{{"GUI_flower", std::string(png.begin(), png.end())}}, "DefaultPackage");
    }
    void TearDown() override {
        pictures.reset();
        OverlayTest::TearDown();
    }
    std::unique_ptr<CataloguePackage> pictures;
};

TEST_F(FlowerViewTest, WithoutAWindowNothingShowsAndTheCallbackRunsAtOnce) {
    int completed = 0;
    std::make_shared<FlowerView>("flower", &pictures->Get())->Show([&] { ++completed; });
    EXPECT_EQ(completed, 1);
}

TEST_F(FlowerViewTest, TheFlowerRisesGrowsStaysAndShrinksAwayThenCallsBackOnce) {
    Open();
    int completed = 0;
    // Looks for the icon inside the callback itself, which proves that the view is removed before
    // the caller is told and not some frames later.
    bool goneWhenCompleted = false;
    {
        // The block drops the test's own reference, so the animation below runs without the caller
        // holding the view.
        auto view = std::make_shared<FlowerView>("flower", &pictures->Get());
        view->Show([&] {
            ++completed;
            goneWhenCompleted = Top().FindByName("icon_image_view") == nullptr;
        });
    }
    auto* icon = Top().FindByName("icon_image_view");
    ASSERT_NE(icon, nullptr);  // kept alive by being shown
    Step();
    EXPECT_GE(icon->InlineStyle().opacity.value_or(0), 0.3f);  // the first value already shows it
    EXPECT_LT(icon->InlineStyle().opacity.value_or(0), 0.4f);
    Run(FlowerView::ShowSeconds);
    EXPECT_FLOAT_EQ(icon->InlineStyle().scaleX.value_or(0), 1.6f);
    EXPECT_EQ(icon->InlineStyle().marginBottom->value, 460);
    Run(FlowerView::StaySeconds);
    EXPECT_EQ(completed, 0);
    // The extra 0.1 s carries the clock past the last frame of the shrinking.
    Run(FlowerView::HideSeconds + 0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(goneWhenCompleted);
    Run(1);
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace Ulvane::Testing
