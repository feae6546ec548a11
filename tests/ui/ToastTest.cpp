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
    // The toasts on the window, oldest first.
    std::vector<Platform::Element*> Toasts() {
        std::vector<Platform::Element*> toasts;
        for (std::size_t index = base; index < Top().Children().size(); ++index) {
            toasts.push_back(Top().Children()[index].get());
        }
        return toasts;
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

TEST_F(ToastTest, ALongToastHoldsThreeSecondsAndToastsShownTogetherOverlapNewestInFront) {
    Toast::Show("长", Toast::Duration::Long);
    Run(3.3);
    ASSERT_EQ(Toasts().size(), 1U);
    EXPECT_EQ(OpacityOf(Toasts()[0]), 1);
    Run(0.7);
    EXPECT_TRUE(Toasts().empty());

    for (const char* text : {"一", "二", "三"}) {
        Toast::Show(text);
        Run(0.3);
    }
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 3U);
    EXPECT_EQ(TextOf(toasts[2]), "三");  // the last child is in front
    window->Document()->Update();
    EXPECT_EQ(toasts[0]->FindByName("content")->WorldRect(), toasts[2]->FindByName("content")->WorldRect());
    Run(1.55);  // 2.45 s after the first
    ASSERT_EQ(Toasts().size(), 2U);
    EXPECT_EQ(TextOf(Toasts()[0]), "二");
    Run(0.3);
    ASSERT_EQ(Toasts().size(), 1U);
    EXPECT_EQ(TextOf(Toasts()[0]), "三");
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
