// Three desktop programs in one karaoke room on a sandbox of the test's own, each driven as a
// user would: they meet, chat, a visitor applies for a seat, the owner accepts, switches the
// guest's microphone and removes the guest, every device shows the same seats, and leaving
// ends the program.
#include "RoomProcessesTest.h"

#include <string>

namespace Ulvane {
namespace {

class RoomEndToEndTest : public Testing::RoomProcessesTest {};

TEST_F(RoomEndToEndTest, ThreeUsersMeetChatTakeAndLoseASeatAndLeave) {
    const auto owner = Enter(1);
    const auto visitor = Enter(7);
    const auto watcher = Enter(8);
    ASSERT_TRUE(owner && visitor && watcher);

    // Chat, Chinese and emoji, both ways.
    const auto keyboard = visitor->Command("tap message_button");
    ASSERT_EQ(keyboard["ok"], true) << keyboard.dump() << visitor->StandardError();
    ASSERT_EQ(visitor->Command("type 大家好🎤一起唱")["ok"], true) << visitor->StandardError();
    EXPECT_TRUE(Waits(*owner, "大家好")) << owner->StandardError();
    ASSERT_EQ(owner->Command("tap message_button")["ok"], true);
    ASSERT_EQ(owner->Command("type 欢迎糖糖😀")["ok"], true);
    EXPECT_TRUE(Waits(*visitor, "欢迎糖糖")) << visitor->StandardError();

    // The visitor applies for the first free guest seat (cells: host, three sample guests, then
    // free seats) and the owner accepts.
    const auto before = SeatRow(*owner);
    EXPECT_EQ(before, SeatRow(*visitor));
    const auto tapped = visitor->Command("tap icon_image_view 4");
    ASSERT_EQ(tapped["ok"], true) << tapped.dump();
    ASSERT_EQ(visitor->Command("wait-for 10 apply_button")["ok"], true) << visitor->StandardError();
    ASSERT_EQ(visitor->Command("tap apply_button")["ok"], true);
    ASSERT_EQ(owner->Command("wait-for 20 apply_button")["ok"], true) << owner->StandardError();
    ASSERT_EQ(owner->Command("tap apply_button")["ok"], true);
    owner->Command("sleep 3");
    visitor->Command("sleep 1");
    const auto seated = SeatRow(*owner);
    EXPECT_EQ(Count(seated, "micophone_km") + Count(seated, "micophone_bm"),
              Count(before, "micophone_km") + Count(before, "micophone_bm") + 1);
    EXPECT_EQ(seated, SeatRow(*visitor));
    EXPECT_EQ(seated, SeatRow(*watcher));
    // A guest has the microphone button.
    EXPECT_EQ(visitor->Command("wait-for 10 record_button")["ok"], true);

    // The owner opens and closes the guest's microphone from the guest's seat; every device
    // shows it.
    const auto ownerSwitch = [&] {
        ASSERT_EQ(owner->Command("tap icon_image_view 4")["ok"], true);
        ASSERT_EQ(owner->Command("wait-for 10 closemicophone_button")["ok"], true) << owner->StandardError();
        ASSERT_EQ(owner->Command("tap closemicophone_button")["ok"], true);
        owner->Command("sleep 3");
    };
    const auto open = Count(seated, "micophone_km");
    ownerSwitch();
    const auto opened = SeatRow(*visitor);
    EXPECT_EQ(Count(opened, "micophone_km"), open + 1);
    EXPECT_EQ(opened, SeatRow(*owner));
    EXPECT_EQ(opened, SeatRow(*watcher));
    ownerSwitch();
    EXPECT_EQ(Count(SeatRow(*visitor), "micophone_km"), open);
    EXPECT_EQ(SeatRow(*watcher), SeatRow(*visitor));

    // The owner removes the guest: the seat is free everywhere.
    ASSERT_EQ(owner->Command("tap icon_image_view 4")["ok"], true);
    ASSERT_EQ(owner->Command("wait-for 10 exitmicophone_button")["ok"], true);
    ASSERT_EQ(owner->Command("tap exitmicophone_button")["ok"], true);
    owner->Command("sleep 7");
    EXPECT_EQ(SeatRow(*owner), before);
    EXPECT_EQ(SeatRow(*visitor), before);
    EXPECT_EQ(SeatRow(*watcher), before);

    // Leaving: one leave request, and the program ends by itself with status 0.
    const int leaves = CountRequests("karaoke/room/leave");
    ASSERT_EQ(visitor->Command("tap more_button")["ok"], true);
    ASSERT_EQ(visitor->Command("wait 10 确定退出房间？")["ok"], true) << visitor->StandardError();
    const auto confirm = visitor->Command("tap right_button");  // "退出"
    EXPECT_EQ(confirm["ok"], true) << confirm.dump();
    EXPECT_EQ(visitor->WaitForExit(30), 0) << visitor->StandardError();
    EXPECT_EQ(CountRequests("karaoke/room/leave"), leaves + 1);
    // The one who left is off the owner's seats.
    owner->Command("sleep 3");
    EXPECT_EQ(SeatRow(*owner), before);

    for (auto* desktop : {owner.get(), watcher.get()}) {
        EXPECT_EQ(desktop->Command("quit")["ok"], true);
        EXPECT_EQ(desktop->WaitForExit(20), 0) << desktop->StandardError();
    }
}

}  // namespace
}  // namespace Ulvane
