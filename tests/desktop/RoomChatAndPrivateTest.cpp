// The chat-mode room and the private room, driven as users would on a sandbox of the test's own:
// in the chat room two members chat, the owner invites the visitor onto a guest seat and both
// see the same seats; in the private room the owner is reminded that the room runs out, and only
// the button that renews sends a renewal.
#include "RoomProcessesTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

using Testing::DriverClient;

class RoomChatAndPrivateTest : public Testing::RoomProcessesTest {
protected:
    static constexpr int privateRoom = 103;

    // The names under the chat room's seats, host first.
    static std::vector<std::string> ChatSeats(DriverClient& desktop) {
        std::vector<std::string> names;
        bool inSeats = false;
        const auto tree = desktop.Command("tree");
        for (const auto& element : tree["elements"]) {
            const auto name = element["name"].get<std::string>();
            if (name == "chat_seat_scroll_view") {
                inSeats = true;
            } else if (name == "song_view") {
                break;
            } else if (inSeats && name == "name_label") {
                names.push_back(element["text"].get<std::string>());
            }
        }
        return names;
    }

    // How many visible elements show `text` as a whole, or, with `prefix`, begin with it.
    static long Showing(DriverClient& desktop, const std::string& text, bool prefix = false) {
        const auto tree = desktop.Command("tree");
        return std::ranges::count_if(tree["elements"], [&](const nlohmann::json& element) {
            const auto shown = element["text"].get<std::string>();
            return prefix ? shown.starts_with(text) : shown == text;
        });
    }

    static bool SeatsHold(DriverClient& desktop, const std::string& user, int seconds) {
        for (int second = 0; second <= seconds; ++second) {
            const auto names = ChatSeats(desktop);
            if (std::ranges::find(names, user) != names.end()) {
                return true;
            }
            desktop.Command("sleep 1");
        }
        return false;
    }
};

TEST_F(RoomChatAndPrivateTest, InTheChatRoomMembersChatAndTheOwnerSeatsAnInvitedVisitor) {
    const std::vector<std::string> chat{"--scene", "chat"};
    const auto owner = Enter(1, chat);
    const auto visitor = Enter(4, chat);
    ASSERT_TRUE(owner && visitor);
    // One button to choose songs and one queue count, though the song stage has its own.
    EXPECT_EQ(Showing(*owner, "点歌"), 1);
    EXPECT_EQ(Showing(*owner, "已点", true), 1);

    ASSERT_TRUE(Taps(*visitor, "message_button"));
    ASSERT_EQ(visitor->Command("type 晚上好🎶 聊会儿天")["ok"], true);
    EXPECT_TRUE(Waits(*owner, "晚上好🎶 聊会儿天")) << owner->StandardError();

    // Members cannot apply in a chat room: the owner invites through the user list.
    const auto before = ChatSeats(*owner);
    ASSERT_EQ(std::ranges::find(before, "陈默"), before.end());
    ASSERT_TRUE(Taps(*owner, "icon_image_view 3"));
    ASSERT_TRUE(Waits(*owner, "邀请上麦", 10)) << owner->StandardError();
    ASSERT_EQ(owner->Command("wait 10 陈默")["ok"], true);
    ASSERT_EQ(owner->Command("tap-text 陈默")["ok"], true);
    ASSERT_TRUE(Waits(*visitor, "房主邀请你成为贵宾", 20)) << visitor->StandardError();
    ASSERT_EQ(visitor->Command("tap-text 接受")["ok"], true);

    EXPECT_TRUE(SeatsHold(*owner, "陈默", 10)) << owner->StandardError();
    EXPECT_TRUE(SeatsHold(*visitor, "陈默", 10)) << visitor->StandardError();
    EXPECT_EQ(ChatSeats(*owner), ChatSeats(*visitor));

    EXPECT_EQ(visitor->Command("quit")["ok"], true);
    EXPECT_EQ(visitor->WaitForExit(30), 0) << visitor->StandardError();
}

TEST_F(RoomChatAndPrivateTest, OnlyTheRenewingButtonOfThePrivateRoomsReminderRenewsIt) {
    const auto owner = Enter(1, {"--scene", "private"});
    ASSERT_TRUE(owner);
    const nlohmann::json remind{{"message", "包厢明天到期，是否续费？"}, {"end_time_message", "明天"}};

    // "renew_button" declines and "close_button" renews, whatever their names say.
    Push(privateRoom, 0, "/private/room/remind", 0, remind);
    ASSERT_TRUE(Waits(*owner, "包厢明天到期", 10)) << owner->StandardError();
    ASSERT_TRUE(Taps(*owner, "renew_button"));
    owner->Command("sleep 2");
    EXPECT_EQ(CountRequests("karaoke/room/private/renew"), 0);

    Push(privateRoom, 0, "/private/room/remind", 0, remind);
    ASSERT_TRUE(Waits(*owner, "包厢明天到期", 10)) << owner->StandardError();
    ASSERT_TRUE(Taps(*owner, "close_button"));
    EXPECT_TRUE(Waits(*owner, "续费成功", 10)) << owner->StandardError();
    EXPECT_EQ(CountRequests("karaoke/room/private/renew"), 1);
}

}  // namespace
}  // namespace Ulvane
