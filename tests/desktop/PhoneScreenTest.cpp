// The room on the screens of common phones, driven as a person would: whatever a screen shows
// must be reachable by tapping or scrolling.
#include "RoomProcessesTest.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

class PhoneScreenTest : public Testing::RoomProcessesTest {};

TEST_F(PhoneScreenTest, TheSeatBarScrollsToItsLastButtonWhichOpensTheAllUsersPicker) {
    const auto owner = Enter(1, {"--size", "375x812"});
    ASSERT_TRUE(owner);
    // Eleven cells do not fit in 375 units: the last one waits beyond the bar's right edge.
    EXPECT_EQ(owner->Command("tap-text 全部")["ok"], false);
    ASSERT_EQ(owner->Command("drag 360 100 10 100")["ok"], true);
    owner->Command("sleep 1");
    ASSERT_EQ(owner->Command("tap-text 全部")["ok"], true) << owner->StandardError();
    EXPECT_TRUE(Waits(*owner, "房间用户", 10)) << owner->StandardError();
}

TEST_F(PhoneScreenTest, OnASmallPhoneTheLastControlOfTheSettingsAndGiftSheetsIsReachedByScrolling) {
    const auto owner = Enter(1, {"--size", "375x667"});
    ASSERT_TRUE(owner);
    ASSERT_TRUE(Taps(*owner, "more_button"));
    ASSERT_TRUE(Shows(*owner, "black_list_container", 10)) << owner->StandardError();
    owner->Command("sleep 1");  // the sheet slides in
    ASSERT_EQ(owner->Command("drag 180 600 180 250")["ok"], true);
    owner->Command("sleep 1");
    ASSERT_TRUE(Taps(*owner, "leave_room_button"));
    ASSERT_TRUE(Waits(*owner, "退出房间？", 10)) << owner->StandardError();
    ASSERT_TRUE(Taps(*owner, "left_button"));  // "取消"
    owner->Command("sleep 1");
    ASSERT_EQ(owner->Command("tap-at 180 40")["ok"], true);
    owner->Command("sleep 1.5");

    ASSERT_TRUE(Taps(*owner, "gift_button"));
    ASSERT_TRUE(Shows(*owner, "gift_grid_view", 10)) << owner->StandardError();
    owner->Command("sleep 1");
    ASSERT_EQ(owner->Command("drag 180 480 180 250")["ok"], true);
    owner->Command("sleep 1");
    EXPECT_EQ(owner->Command("tap-text 抱抱熊")["ok"], true) << owner->StandardError();
    EXPECT_TRUE(Shows(*owner, "send_button", 1));
}

}  // namespace
}  // namespace Ulvane
