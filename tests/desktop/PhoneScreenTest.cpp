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

}  // namespace
}  // namespace Ulvane
