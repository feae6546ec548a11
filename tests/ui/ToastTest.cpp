#include "OverlayFixture.h"
#include "foundation/HostServices.h"
#include "ui/ShownViews.h"
#include "ui/Toast.h"
#include "ui/ToastDelegate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace Ulvane {
namespace {

class ToastTest : public Testing::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        Toast::Install();
        Open();
        base = Top().Children().size();
    }
    void TearDown() override {
        HostServices::SetBusinessErrorToast(nullptr);
        ToastDelegate::Install({});
        OverlayTest::TearDown();
    }
    // The toasts on the window, oldest first; they stand in one column over the rest.
    std::vector<Platform::Element*> Toasts() {
        std::vector<Platform::Element*> toasts;
        for (std::size_t index = base; index < Top().Children().size(); ++index) {
            for (const auto& child : Top().Children()[index]->Children()) {
                if (child->FindByName("content") != nullptr) {
                    toasts.push_back(child.get());
                }
            }
        }
        return toasts;
    }
    Platform::Rect ShownAt(Platform::Element* toast) {
        window->Document()->Update();
        return toast->FindByName("content")->WorldRect();
    }
    static std::string TextOf(Platform::Element* toast) { return toast->FindByName("content")->Text(); }
    static float OpacityOf(Platform::Element* toast) {
        return toast->FindByName("content")->InlineStyle().opacity.value_or(1);
    }

    std::size_t base = 0;
};

TEST_F(ToastTest, AToastFadesInHoldsAndFadesOutWithoutTakingTouches) {
    const auto kept = ShownViews::Count();
    Toast::Show("已关注");
    EXPECT_EQ(ShownViews::Count(), kept + 1);
    ASSERT_EQ(Toasts().size(), 1U);
    auto* toast = Toasts()[0];
    EXPECT_EQ(TextOf(toast), "已关注");
    EXPECT_EQ(OpacityOf(toast), 0);
    EXPECT_EQ(toast->Picking(), Platform::PickingMode::Ignore);
    Run(0.2);
    EXPECT_GT(OpacityOf(toast), 0);
    EXPECT_LT(OpacityOf(toast), 1);
    Run(0.25);
    EXPECT_EQ(OpacityOf(toast), 1);
    Run(1.4);  // 1.85 s in: holding
    EXPECT_EQ(OpacityOf(toast), 1);
    Run(0.35);  // 2.2 s: fading out
    ASSERT_EQ(Toasts().size(), 1U);
    EXPECT_LT(OpacityOf(toast), 1);
    Run(0.25);  // 2.45 s
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(ShownViews::Count(), kept);
}

TEST_F(ToastTest, ALongToastHoldsThreeSecondsAtTheMiddleOfTheWindow) {
    Toast::Show("长", Toast::Duration::Long);
    const auto shown = ShownAt(Toasts()[0]);  // a one-line toast: 40 units high
    const auto screen = Top().LayoutRect();
    EXPECT_NEAR(shown.x + shown.width / 2, screen.width / 2, 1);
    EXPECT_NEAR(shown.y + shown.height / 2, screen.height / 2, 1);
    Run(3.3);
    ASSERT_EQ(Toasts().size(), 1U);
    EXPECT_EQ(OpacityOf(Toasts()[0]), 1);
    Run(0.7);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(ToastTest, ToastsShownTogetherStackWithoutCoveringOrMovingEachOtherAndKeepTheirOwnHolds) {
    // A long one, then two short ones 0.3 s apart.
    Toast::Show("长长的第一条", Toast::Duration::Long);
    Run(0.3);
    Toast::Show("二");
    Run(0.3);
    Toast::Show("三");
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 3U);
    std::vector<Platform::Rect> places;
    for (auto* toast : toasts) {
        places.push_back(ShownAt(toast));
    }
    for (std::size_t index = 1; index < places.size(); ++index) {
        EXPECT_GE(places[index].y, places[index - 1].y + places[index - 1].height) << index;  // newer below
    }
    // They stand in front of what the window got since.
    Top().Add(Platform::Element::Create());
    Toast::Show("四");
    EXPECT_NE(Top().Children().back()->FindByName("content"), nullptr);

    // "二" goes first (2.3 s after it came), and "三" stays where it was.
    Run(2.1);  // 2.7 s
    toasts = Toasts();
    ASSERT_EQ(toasts.size(), 3U);
    EXPECT_EQ(TextOf(toasts[0]), "长长的第一条");
    EXPECT_EQ(TextOf(toasts[1]), "三");
    EXPECT_EQ(ShownAt(toasts[1]), places[2]);
    EXPECT_EQ(ShownAt(toasts[0]), places[0]);
    Run(0.3);  // 3 s: the short ones have gone, the long one holds on at its place
    ASSERT_EQ(Toasts().size(), 1U);
    EXPECT_EQ(ShownAt(Toasts()[0]), places[0]);
    Run(1.0);  // 4 s
    ASSERT_TRUE(Toasts().empty());
    EXPECT_EQ(Top().Children().size(), base + 1);  // the element added above; nothing of the column
    // A toast shown now has the middle again.
    Toast::Show("五");
    ASSERT_EQ(Toasts().size(), 1U);
    EXPECT_EQ(ShownAt(Toasts()[0]).y, places[0].y);
}

TEST_F(ToastTest, EmptyTextsAndFailuresShowNothing) {
    Toast::Show("");
    Toast::Show(std::make_exception_ptr(std::runtime_error("connection reset")));
    ToastDelegate::Current()->ShowToast(std::make_exception_ptr(std::runtime_error("timed out")), 1.5);
    EXPECT_TRUE(Toasts().empty());
    ToastDelegate::Current()->ShowToast("来自主持人", 1.5);
    ASSERT_EQ(Toasts().size(), 1U);
    EXPECT_EQ(TextOf(Toasts()[0]), "来自主持人");
}

TEST_F(ToastTest, ARefusalMadeOnAWorkerThreadIsToastedThroughTheMainThread) {
    std::thread([] { HostServices::ShowBusinessError("余额不足"); }).join();
    EXPECT_TRUE(Toasts().empty());
    Run(0.1);
    ASSERT_EQ(Toasts().size(), 1U);
    EXPECT_EQ(TextOf(Toasts()[0]), "余额不足");

    // On the main thread it shows at once; an empty message shows nothing.
    HostServices::ShowBusinessError("房间已关闭");
    HostServices::ShowBusinessError("");
    EXPECT_EQ(Toasts().size(), 2U);
}

}  // namespace
}  // namespace Ulvane
