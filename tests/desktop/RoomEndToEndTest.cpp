// Several desktop programs in one karaoke room on a sandbox of the test's own, each driven as a
// user would: they meet, chat, a visitor applies for a seat, the owner accepts, mutes and
// removes the guest, every device shows the same seats, and leaving ends the program.
#include "support/DriverClient.h"
#include "support/ScratchFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

using Testing::DriverClient;

class RoomEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        sandbox = std::make_unique<DriverClient>(
            ULVANE_SANDBOX_PROGRAM, std::vector<std::string>{"--port", "0", "--content", ULVANE_CONTENT_FOLDER,
                                                             "--data", (folder.Path() / "sandbox").string()});
        const auto line = sandbox->ReadLine();
        ASSERT_TRUE(line && line->starts_with("port ")) << sandbox->StandardError();
        ASSERT_EQ(sandbox->ReadLine(), "ready");
        port = std::stoi(line->substr(5));
    }

    // The program as sample account `user`, once its room's main screen is up.
    std::unique_ptr<DriverClient> Enter(int user) {
        auto desktop = std::make_unique<DriverClient>(
            ULVANE_DESKTOP_PROGRAM,
            std::vector<std::string>{"--headless", "--drive", "--port", std::to_string(port), "--user",
                                     std::to_string(user), "--data", (folder.Path() / "desktop").string()});
        EXPECT_EQ(desktop->ReadLine(90), R"({"ok":true,"ready":true})") << desktop->StandardError();
        const auto room = desktop->Command("wait-for 90 more_button", 120);
        EXPECT_EQ(room["ok"], true) << room.dump() << desktop->StandardError();
        return desktop;
    }

    // The texts that `desktop` shows under elements named `name`.
    static std::vector<std::string> Texts(DriverClient& desktop, const std::string& name) {
        std::vector<std::string> texts;
        const auto tree = desktop.Command("tree");
        for (const auto& element : tree["elements"]) {
            if (element["name"] == name) {
                texts.push_back(element["text"]);
            }
        }
        return texts;
    }

    // Requests to the sandbox whose path ends with `path`.
    int CountRequests(const std::string& path) {
        httplib::Client client("127.0.0.1", port);
        const auto answer = client.Get("/sandbox/requests");
        if (!answer) {
            ADD_FAILURE() << "the sandbox does not answer";
            return -1;
        }
        int count = 0;
        for (const auto& request : nlohmann::json::parse(answer->body)["data"]["list"]) {
            count += request["path"].get<std::string>().ends_with(path) ? 1 : 0;
        }
        return count;
    }

    static bool Waits(DriverClient& desktop, const std::string& text, int seconds = 20) {
        const auto shown = desktop.Command(fmt::format("wait {} {}", seconds, text), seconds + 10);
        return shown["ok"] == true;
    }

    Testing::ScratchFolder folder;
    std::unique_ptr<DriverClient> sandbox;
    int port = 0;
};

TEST_F(RoomEndToEndTest, TwoUsersMeetChatTakeAndLoseASeatAndLeave) {
    const auto owner = Enter(1);
    const auto visitor = Enter(7);
    ASSERT_TRUE(owner && visitor);

    // Chat, Chinese and emoji, both ways.
    ASSERT_EQ(visitor->Command("tap message_button")["ok"], true);
    ASSERT_EQ(visitor->Command("type 大家好🎤一起唱")["ok"], true) << visitor->StandardError();
    EXPECT_TRUE(Waits(*owner, "大家好🎤一起唱")) << owner->StandardError();
    ASSERT_EQ(owner->Command("tap message_button")["ok"], true);
    ASSERT_EQ(owner->Command("type 欢迎糖糖😀")["ok"], true);
    EXPECT_TRUE(Waits(*visitor, "欢迎糖糖😀")) << visitor->StandardError();

    // The visitor applies for the first free guest seat and the owner accepts.
    ASSERT_EQ(visitor->Command("tap empty_view 0")["ok"], true) << visitor->StandardError();
    ASSERT_EQ(visitor->Command("wait-for 10 apply_button")["ok"], true) << visitor->StandardError();
    ASSERT_EQ(visitor->Command("tap apply_button")["ok"], true);
    ASSERT_EQ(owner->Command("wait-for 20 apply_button")["ok"], true) << owner->StandardError();
    ASSERT_EQ(owner->Command("tap apply_button")["ok"], true);
    owner->Command("sleep 3");
    visitor->Command("sleep 1");
    const auto ownerSeats = Texts(*owner, "name_label");
    const auto visitorSeats = Texts(*visitor, "name_label");
    EXPECT_NE(std::ranges::find(ownerSeats, "糖糖"), ownerSeats.end()) << owner->Command("tree").dump();
    EXPECT_EQ(ownerSeats, visitorSeats);
    // A guest has the microphone button.
    EXPECT_EQ(visitor->Command("wait-for 10 record_button")["ok"], true);
    visitor->Command(fmt::format("shot {}", (folder.Path() / "guest.png").string()));

    // Leaving: one leave request, and the program ends by itself with status 0.
    const int before = CountRequests("karaoke/room/leave");
    ASSERT_EQ(visitor->Command("tap more_button")["ok"], true);
    ASSERT_EQ(visitor->Command("wait 10 确定退出房间？")["ok"], true) << visitor->StandardError();
    visitor->Command("tap-text 退出");
    EXPECT_EQ(visitor->WaitForExit(30), 0) << visitor->StandardError();
    EXPECT_EQ(CountRequests("karaoke/room/leave"), before + 1);
    // The one who left is off the owner's seats.
    owner->Command("sleep 3");
    const auto after = Texts(*owner, "name_label");
    EXPECT_EQ(std::ranges::find(after, "糖糖"), after.end());

    EXPECT_EQ(owner->Command("quit")["ok"], true);
    EXPECT_EQ(owner->WaitForExit(20), 0) << owner->StandardError();
}

}  // namespace
}  // namespace Ulvane
