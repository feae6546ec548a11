// The two sample accounts of `./run` and `./run --user 3` meet in the karaoke room, chat in
// Chinese with emoji, and both leave through the screens a user would use (the owner through
// the settings sheet, the member through the exit alert): each leave sends one leave request
// and ends the program by itself with status 0.
#include "RoomProcessesTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Ulvane {
namespace {

using Testing::DriverClient;

class RoomLeaveTest : public Testing::RoomProcessesTest {
protected:
    // Leave requests from sample account `number`.
    int LeavesOf(int number) { return CountRequests("karaoke/room/leave", number); }
};

TEST_F(RoomLeaveTest, TheOwnerAndAMemberChatAndEachLeavesOnceWithStatusZero) {
    const auto owner = Enter(1);
    const auto member = Enter(3);
    ASSERT_TRUE(owner && member);

    ASSERT_TRUE(Taps(*owner, "message_button"));
    ASSERT_EQ(owner->Command("type 晚上好🌙来一首？")["ok"], true);
    EXPECT_TRUE(Waits(*member, "晚上好🌙来一首？")) << member->StandardError();
    ASSERT_TRUE(Taps(*member, "message_button"));
    ASSERT_EQ(member->Command("type 好呀🎶👏")["ok"], true);
    EXPECT_TRUE(Waits(*owner, "好呀🎶👏")) << owner->StandardError();

    ASSERT_TRUE(Taps(*member, "more_button"));
    ASSERT_TRUE(Waits(*member, "确定退出房间？", 10)) << member->StandardError();
    ASSERT_TRUE(Taps(*member, "right_button"));  // "退出"
    EXPECT_EQ(member->WaitForExit(30), 0) << member->StandardError();
    EXPECT_EQ(LeavesOf(3), 1);

    ASSERT_TRUE(Taps(*owner, "more_button"));
    ASSERT_EQ(owner->Command("wait-for 10 leave_room_button")["ok"], true) << owner->StandardError();
    owner->Command("sleep 1");  // the sheet slides in
    ASSERT_TRUE(Taps(*owner, "leave_room_button"));
    ASSERT_TRUE(Waits(*owner, "退出房间？", 10)) << owner->StandardError();
    ASSERT_TRUE(Taps(*owner, "right_button"));  // "确定"
    EXPECT_EQ(owner->WaitForExit(30), 0) << owner->StandardError();
    EXPECT_EQ(LeavesOf(1), 1);
    EXPECT_EQ(LeavesOf(3), 1);
}

}  // namespace
}  // namespace Ulvane
