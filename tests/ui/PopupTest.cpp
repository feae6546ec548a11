#include "OverlayFixture.h"
#include "ScreenFixtures.h"
#include "ui/AlertView.h"
#include "ui/BottomPopupView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ShownViews.h"
#include "ui/UlvaneColor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Ulvane {
namespace {

using Testing::JournalScreen;

// A sheet of half the screen's height that counts its destruction.
class HalfSheet : public BottomPopupView {
public:
    HalfSheet() : BottomPopupView(Platform::Element::Create()) {
        PopupRootView()->Root().SetStyle({.height = Platform::Length::Percent(50)});
    }
    void Destroy() override {
        ++destroyed;
        BottomPopupView::Destroy();
    }
    int destroyed = 0;
};

class PopupTest : public Testing::OverlayTest {
protected:
    float SheetTranslate(BottomPopupView& sheet) {
        return sheet.PopupRootView()->Root().InlineStyle().translateY.value_or(Platform::Length::Px(0)).value;
    }
    std::vector<std::string> journal;
};

TEST_F(PopupTest, ASheetSlidesUpAndATapOnTheBackdropSlidesItDownOnce) {
    const auto screen = std::make_shared<JournalScreen>(journal, "root");
    Open(screen);
    const auto sheet = std::make_shared<HalfSheet>();
    screen->ShowBottomPopupView(sheet);
    EXPECT_EQ(sheet->Root().Parent(), &screen->GetView().Root());
    Run(0.15);
    EXPECT_LT(SheetTranslate(*sheet), -50);  // eased out: more than half way at half time
    EXPECT_GT(SheetTranslate(*sheet), -100);
    Run(0.17);
    EXPECT_EQ(SheetTranslate(*sheet), -100);
    EXPECT_EQ(sheet->Root().InlineStyle().backgroundColor->a, BottomPopupView::BackdropAlpha);

    // Inside the sheet, which now covers the lower half: it stays.
    Tap(240, 1040 - 260);
    EXPECT_FALSE(sheet->IsDismissing());

    Tap(240, 100);
    Tap(240, 100);
    EXPECT_TRUE(sheet->IsDismissing());
    Run(0.15);
    EXPECT_GT(SheetTranslate(*sheet), -50);
    EXPECT_LT(SheetTranslate(*sheet), 0);
    EXPECT_EQ(sheet->destroyed, 0);
    Run(0.17);
    EXPECT_EQ(SheetTranslate(*sheet), 0);
    EXPECT_EQ(sheet->destroyed, 1);
    EXPECT_EQ(sheet->Root().Parent(), nullptr);
    Run(0.5);
    EXPECT_EQ(sheet->destroyed, 1);
}

TEST_F(PopupTest, AnAlertGrowsInAndIgnoresTapsOnceItIsDismissing) {
    Open();
    const auto kept = ShownViews::Count();
    int oks = 0;
    int cancels = 0;
    const auto alert = AlertView::Create(
        "提示", "确定要离开房间吗？", "取消", [&](AlertView& shown) { ++cancels, shown.Dismiss(); }, "确定",
        [&](AlertView& shown) {
            ++oks;
            shown.Dismiss();
        });
    EXPECT_TRUE(alert->IsShowing());  // before Show, too
    alert->Show();
    const auto& dialog = alert->DialogView()->Root().InlineStyle();
    EXPECT_EQ(dialog.scaleX, 1.3F);
    EXPECT_EQ(dialog.opacity, 0.5F);
    EXPECT_EQ(alert->Root().Parent(), &Top());
    EXPECT_EQ(alert->TitleLabel()->Text(), "提示");
    EXPECT_EQ(alert->ContentLabel()->Text(), "确定要离开房间吗？");
    EXPECT_EQ(alert->LeftButton()->Root().InlineStyle().color, UlvaneColor::TextRed);
    Run(0.25);
    EXPECT_EQ(dialog.scaleX, 1.0F);
    EXPECT_EQ(alert->Root().InlineStyle().backgroundColor->a, FullScreenPopupView::BackdropAlpha);

    // A double tap on ok, then one on cancel, during the fade: one action in all.
    Tap(alert->RightButton()->Root());
    EXPECT_FALSE(alert->IsShowing());
    Tap(alert->RightButton()->Root());
    Tap(alert->LeftButton()->Root());
    Run(0.1);
    Tap(alert->RightButton()->Root());
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 0);
    Run(0.15);
    EXPECT_EQ(alert->Root().Parent(), nullptr);
    EXPECT_EQ(ShownViews::Count(), kept);
}

TEST_F(PopupTest, AnAlertWithoutOkTextHasOneWideButtonThatDismisses) {
    Open();
    std::weak_ptr<AlertView> weak;
    {
        const auto alert = AlertView::Create("提示", "麦位已满", "我知道了", nullptr);
        weak = alert;
        EXPECT_EQ(alert->RightButton()->Root().InlineStyle().visibility, Platform::Visibility::Hidden);
        EXPECT_EQ(alert->ButtonSeprator()->Root().InlineStyle().visibility, Platform::Visibility::Hidden);
        EXPECT_EQ(alert->LeftButton()->Root().InlineStyle().right->value, 0);
        alert->Show();
        Run(0.25);
        Tap(alert->LeftButton()->Root());
        EXPECT_FALSE(alert->IsShowing());
    }
    EXPECT_FALSE(weak.expired());  // shown: it keeps itself until it has gone
    Run(0.25);
    EXPECT_TRUE(weak.expired());
}

TEST_F(PopupTest, ACentredPopupNeedsAWindowAndACancelableOneDismissesOnATap) {
    const auto unshown = FullScreenPopupView::Create<FullScreenPopupView>();
    unshown->Show();
    EXPECT_EQ(unshown->Root().Parent(), nullptr);
    EXPECT_TRUE(unshown->IsShowing());

    Open();
    const auto popup = FullScreenPopupView::Create<FullScreenPopupView>();
    popup->Show();
    Run(0.25);
    Tap(10, 10);
    EXPECT_TRUE(popup->IsShowing());
    popup->SetCancelable(true);
    Tap(10, 10);
    EXPECT_FALSE(popup->IsShowing());
    Run(0.25);
    EXPECT_EQ(popup->Root().Parent(), nullptr);
}

}  // namespace
}  // namespace Ulvane
