// The lucky-bag widget in the running module at 720 × 1560, over the sandbox's bags: counting
// down on the clock, growing when ready, opening for flowers and the next bag's countdown, the
// chat-mode room that has none, and a widget that goes while it opens a bag.
#include "room/core/FakeRoomScene.h"
#include "room/core/ImManager.h"
#include "room/panels/SheetScreenFixture.h"
#include "room/panels/luckybag/ActivityView.h"
#include "room/panels/luckybag/ActivityViewController.h"
#include "support/FakeMessaging.h"

#include "foundation/AccountManager.h"

namespace Ulvane::Testing {
namespace {

class ActivityWidgetScreensTest : public SheetScreenFixture<> {
protected:
    // The order follows the references: the widget was built on `*room` and the room on `*im`, so
    // they go in that order. The two steps between let the app run frames without the widget while
    // its room still exists. The base fixture comes last because `app` is still needed here.
    void TearDown() override {
        if (widget) {
            widget->Destroy();
        }
        widget.reset();
        app->Step(2);
        room.reset();
        im.reset();
        SheetScreenFixture::TearDown();
    }
    // The widget of room `roomId` (of `roomType`) in the middle of the bare screen.
    void Show(int roomId, int roomType) {
        im = std::make_unique<ImManager>(ImSettings{}, hub.NewClient());
        room = std::make_unique<RoomInfoManager>(
            *im, scene, GetRoomInfoResult{.id = roomId, .scene = "Default", .owner_id = 1, .room_type = roomType},
            RoomInfo{.scenes = {SceneInfo{.name = "Default"}}});
        widget = std::make_shared<ActivityViewController>(*room);
        host->AddChildViewController(widget);
        host->GetView().Root().SetStyle(
            {.justifyContent = Platform::Justify::Center, .alignItems = Platform::Align::Center});
        host->GetView().AddSubView(widget->GetView());
        app->Step(2);
    }
    // Steps the clock a second at a time until the bag can be opened.
    bool CountDown(int seconds) {
        for (int second = 0; second < seconds && !widget->Presenter()._countDownSucceed.Value(); ++second) {
            app->Step(30);
        }
        app->Step(2);
        return widget->Presenter()._countDownSucceed.Value();
    }
    // A width of 46 counts as scale 1, so 69 would give 1.5. With no visible button the result is
    // 0, which fails both scale checks below.
    float ButtonScale() {
        const auto found = Visible("activity_button");
        return found.empty() ? 0 : found[0].rect.width / 46;
    }

    FakeMessagingHub hub;
    std::shared_ptr<FakeRoomScene> scene = std::make_shared<FakeRoomScene>();
    std::unique_ptr<ImManager> im;
    std::unique_ptr<RoomInfoManager> room;
    std::shared_ptr<ActivityViewController> widget;
};

TEST_F(ActivityWidgetScreensTest, ABagCountsDownGrowsAndOpensForFlowersAndTheNextBag) {
    Show(101, 1);
    ASSERT_TRUE(app->WaitUntil([&] { return Text("count_down_label") == "01:00"; }, 10)) << Text("count_down_label");
    EXPECT_EQ(Count("activity_button"), 1);
    Shot("lucky_bag_counting");
    // Five seconds off the full minute leave 55, or 54 if one more tick fell between the wait
    // above and this read.
    app->Step(30 * 5);
    const auto left = widget->Presenter().CountDownTime();
    EXPECT_TRUE(left == 54 || left == 55) << left;
    EXPECT_EQ(Text("count_down_label"), ActivityPresenter::CountDownText(left));
    // The tap has to land, otherwise the missing popup below would prove nothing about a bag that
    // is still counting.
    ASSERT_EQ(Tap("activity_button"), "");
    app->Step(10);
    EXPECT_EQ(Count("title_label"), 0) << "a bag that is not ready does not open";
    EXPECT_EQ(widget->Presenter()._flowerCount, 0);

    // About 55 seconds remain, so a limit of 70 lets the flag end the loop rather than the count.
    ASSERT_TRUE(CountDown(70));
    app->Step(30);  // the growth
    EXPECT_EQ(Count("count_down_label"), 0);
    EXPECT_NEAR(ButtonScale(), ActivityViewController::ReadyScale, 0.05);
    Shot("lucky_bag_ready");

    ASSERT_EQ(Tap("activity_button"), "");
    ASSERT_TRUE(Shows("title_label"));
    // The sandbox picks the number of flowers, so the popup's text is compared with the
    // presenter's count instead of a fixed one.
    const int flowers = widget->Presenter()._flowerCount;
    EXPECT_GT(flowers, 0);
    EXPECT_EQ(Text("title_label"), "领取成功");
    EXPECT_EQ(Text("subtitle_label"), "恭喜你获得" + std::to_string(flowers) + "朵鲜花");
    const auto& next = widget->Presenter()._luckyBag.Value();
    ASSERT_TRUE(next.has_value());
    // The tolerance accepts 119 to 121 seconds.
    EXPECT_NEAR(next->seconds, 120, 1);
    EXPECT_EQ(Text("tip_label"), std::to_string(next->seconds) + "s后可瓜分更大福袋");
    EXPECT_EQ(Count("tips"), 0);
    app->Step(10);
    Shot("lucky_bag_result");
    // Sixty steps are two more seconds with the popup open. A new countdown would have cleared the
    // flag by then.
    app->Step(60);
    EXPECT_TRUE(widget->Presenter()._countDownSucceed.Value()) << "the next countdown waits for the popup";

    ASSERT_EQ(Tap("ok_button"), "");
    app->Step(10);
    EXPECT_EQ(Count("title_label"), 0);
    // The label shows the whole time of the next bag, although more than two seconds went by under
    // the popup. The ten steps since the tap are only a third of a second, too short for a tick.
    EXPECT_EQ(Text("count_down_label"), ActivityPresenter::CountDownText(next->seconds));
    EXPECT_NEAR(ButtonScale(), 1, 0.05);
}

TEST_F(ActivityWidgetScreensTest, AChatModeRoomShowsNoBag) {
    // The room type alone makes the difference here. The bag itself is checked as well as the
    // elements, so it is known to be absent and not just hidden.
    Show(102, ActivityViewController::ChatModeRoom);
    app->Step(30);
    EXPECT_EQ(Count("activity_button"), 0);
    EXPECT_EQ(Count("count_down_label"), 0);
    EXPECT_FALSE(widget->Presenter()._luckyBag.Value().has_value());
}

TEST_F(ActivityWidgetScreensTest, AWidgetDestroyedWhileItOpensShowsNothingAfter) {
    Show(101, 1);
    // The label shows that a bag has arrived and is counting, which CountDown needs before its
    // steps can bring the flag.
    ASSERT_TRUE(app->WaitUntil([&] { return Count("count_down_label") == 1; }, 10));
    ASSERT_TRUE(CountDown(70));
    ASSERT_EQ(Tap("activity_button"), "");
    widget->Destroy();  // the opening is still out
    // Both the frames and the extra time give the answer to the opening a chance to arrive. The
    // checks below look for things that must not appear, so they would mean little if made at
    // once.
    app->Step(30);
    app->Pass(2.0);
    EXPECT_EQ(Count("tips"), 0);
    EXPECT_EQ(Count("title_label"), 0) << "no result popup for a widget that is gone";
    EXPECT_EQ(Count("activity_button"), 0);
}

}  // namespace
}  // namespace Ulvane::Testing
