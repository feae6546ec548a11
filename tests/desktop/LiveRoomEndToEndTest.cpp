// Two desktop programs in the live room on a sandbox of the test's own: the owner previews with
// the beauty settings and goes live, a viewer sees the owner's picture, chats and sends a 3D
// gift, an image gift and a movie; a viewer's order out of the room is ignored, the owner's
// shows its alert.
#include "RoomProcessesTest.h"

#include "platform/render/Image.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace Ulvane {
namespace {

using Testing::DriverClient;

constexpr int LiveRoom = 105;

class LiveRoomEndToEndTest : public Testing::RoomProcessesTest {
protected:
    // The program as sample account `user` in the live room, once `ready` shows.
    std::unique_ptr<DriverClient> Launch(int user, const std::string& ready) {
        std::vector<std::string> arguments{"--headless", "--drive",
                                           "--port",     std::to_string(port),
                                           "--user",     std::to_string(user),
                                           "--scene",    "live",
                                           "--data",     (folder.Path() / "desktop").string(),
                                           "--size",     "360x780"};
        auto desktop = std::make_unique<DriverClient>(ULVANE_DESKTOP_PROGRAM, arguments);
        EXPECT_EQ(desktop->ReadLine(90), R"({"ok":true,"ready":true})") << desktop->StandardError();
        const auto shown = desktop->Command("wait-for 90 " + ready, 120);
        EXPECT_EQ(shown["ok"], true) << shown.dump() << desktop->StandardError();
        return desktop;
    }
    // A member's custom command pushed into the live room's group under that member's id.
    void PushAs(int account, const std::string& command, const nlohmann::json& data) {
        httplib::Client client("127.0.0.1", port);
        const nlohmann::json body = {
            {"room", LiveRoom}, {"as", account}, {"command", command}, {"recv_id", 0}, {"data", data}};
        const auto answer = client.Post("/sandbox/push", body.dump(), "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(nlohmann::json::parse(answer->body)["meta"]["status"], 200) << answer->body;
    }
    // How much of a shot's middle differs from the flat stage colour behind the live picture.
    double PictureShare(DriverClient& desktop, const std::string& name) {
        const auto file = folder.Path() / (name + ".png");
        const auto shot = desktop.Command("shot " + file.string());
        EXPECT_EQ(shot["ok"], true) << shot.dump();
        const auto decoded = Platform::Image::DecodeFile(file);
        if (!decoded.image) {
            ADD_FAILURE() << decoded.error;
            return 0;
        }
        const auto& image = *decoded.image;
        int differing = 0, total = 0;
        for (int y = image.Height() / 3; y < image.Height() / 2; y += 4) {
            for (int x = image.Width() / 4; x < image.Width() * 3 / 4; x += 4) {
                // 0xAARRGGBB; the shot is opaque, so premultiplying changes nothing.
                const auto pixel = image.Pixels()[static_cast<std::size_t>(y * image.Width() + x)];
                const int red = static_cast<int>((pixel >> 16) & 0xFF);
                const int green = static_cast<int>((pixel >> 8) & 0xFF);
                const int blue = static_cast<int>(pixel & 0xFF);
                ++total;
                differing += std::abs(red - 0x1E) + std::abs(green - 0x14) + std::abs(blue - 0x18) > 40 ? 1 : 0;
            }
        }
        return total > 0 ? static_cast<double>(differing) / total : 0;
    }
};

TEST_F(LiveRoomEndToEndTest, TheOwnerGoesLiveAndAViewerWatchesChatsAndGivesGifts) {
    const auto owner = Launch(1, "start_button");
    ASSERT_TRUE(owner);
    EXPECT_TRUE(Waits(*owner, "美白")) << "the beauty strip shows its items" << owner->StandardError();
    EXPECT_GT(PictureShare(*owner, "preview"), 0.5) << "the camera preview fills the settings screen";
    ASSERT_EQ(owner->Command("tap start_button")["ok"], true);
    ASSERT_EQ(owner->Command("wait-for 60 more_button", 70)["ok"], true) << owner->StandardError();

    const auto viewer = Launch(3, "more_button");
    ASSERT_TRUE(viewer);
    bool watching = false;
    for (int attempt = 0; attempt < 20 && !watching; ++attempt) {
        watching = PictureShare(*viewer, "viewer") > 0.5;
        if (!watching) {
            viewer->Command("sleep 0.5");
        }
    }
    EXPECT_TRUE(watching) << "the viewer sees the owner's picture" << viewer->StandardError();

    ASSERT_EQ(viewer->Command("tap message_button")["ok"], true);
    ASSERT_EQ(viewer->Command("type 主播好🎤")["ok"], true);
    EXPECT_TRUE(Waits(*owner, "主播好")) << owner->StandardError();

    // The sample viewer already follows the owner, so the button has gone; a follow from the
    // screen's own call goes through all the same.
    EXPECT_GE(CountRequests("user/findHold"), 1);

    // A 3D gift, an image gift and a movie, each from a fresh gift sheet; each reaches the owner.
    for (const std::string gift : {"星星相伴", "棒棒糖", "跑车"}) {
        SCOPED_TRACE(gift);
        ASSERT_EQ(viewer->Command("tap gift_button")["ok"], true) << viewer->StandardError();
        ASSERT_EQ(viewer->Command("wait-for 10 send_button")["ok"], true);
        viewer->Command("sleep 1");  // the sheet slides up
        const auto chosen = viewer->Command("tap-text " + gift);
        ASSERT_EQ(chosen["ok"], true) << chosen.dump();
        const auto sent = viewer->Command("tap send_button");
        ASSERT_EQ(sent["ok"], true) << sent.dump();
        EXPECT_TRUE(Waits(*owner, gift)) << owner->StandardError();
        viewer->Command("sleep 6");  // the gift's show ends before the next sheet opens
    }
    EXPECT_EQ(CountRequests("gift/live/send"), 3);

    // A viewer cannot send everybody out; the owner can.
    PushAs(10003, "live/room/leave", {{"message", "都散了吧"}});
    EXPECT_FALSE(Waits(*owner, "都散了吧", 4));
    PushAs(10001, "live/room/leave", {{"message", "主播已离开， 确定退出房间。"}});
    EXPECT_TRUE(Waits(*viewer, "主播已离开， 确定退出房间。")) << viewer->StandardError();
}

}  // namespace
}  // namespace Ulvane
