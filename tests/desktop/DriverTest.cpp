// The desktop program as end-to-end tests use it: a sandbox of the test's own, the program
// with --headless --drive, commands in and JSON lines out.
#include "platform/render/Image.h"
#include "support/DriverClient.h"
#include "support/ScratchFolder.h"
#include "support/TreePaths.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace Ulvane {
namespace {

using Testing::DriverClient;

constexpr const char* kLoading = "稍等～ 美好歌声正在路上...";

class DriverTest : public ::testing::Test {
protected:
    // A sandbox on a free port; its port.
    int StartSandbox() {
        sandbox = std::make_unique<DriverClient>(
            Testing::SandboxProgram(),
            std::vector<std::string>{"--port", "0", "--content", Testing::PackedAssets().string(), "--data",
                                     (folder.Path() / "sandbox").string()});
        const auto port = sandbox->ReadLine();
        EXPECT_TRUE(port && port->starts_with("port ")) << sandbox->StandardError();
        EXPECT_EQ(sandbox->ReadLine(), "ready");
        return port ? std::stoi(port->substr(5)) : 0;
    }
    // Asks for `stats` until the scene is `scene`, for at most about 30 s.
    static bool WaitForScene(DriverClient& desktop, const std::string& scene) {
        for (int attempt = 0; attempt < 60; ++attempt) {
            if (desktop.Command("stats")["scene"] == scene) {
                return true;
            }
            desktop.Command("sleep 0.5");
        }
        return false;
    }
    std::unique_ptr<DriverClient> StartDesktop(int port, std::vector<std::string> more = {}) {
        std::vector<std::string> arguments{"--headless",         "--drive", "--port",
                                           std::to_string(port), "--data",  folder.Path().string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return std::make_unique<DriverClient>(Testing::DesktopProgram(), arguments);
    }

    Testing::ScratchFolder folder;
    std::unique_ptr<DriverClient> sandbox;
};

TEST_F(DriverTest, BootsOverHttpJoinsTheRoomAndAnswersEveryCommand) {
    const int port = StartSandbox();
    ASSERT_GT(port, 0);
    const auto desktop = StartDesktop(port, {"--frobnicate"});
    const auto ready = desktop->ReadLine(60);
    ASSERT_EQ(ready, R"({"ok":true,"ready":true})") << desktop->StandardError();
    // An unknown option is reported and the program goes on.
    EXPECT_NE(desktop->StandardError().find("unknown option --frobnicate"), std::string::npos);

    const auto shown = desktop->Command(fmt::format("wait 60 {}", kLoading), 90);
    ASSERT_EQ(shown["ok"], true) << shown.dump();
    EXPECT_EQ(shown["element"]["name"], "text");

    const auto tree = desktop->Command("tree");
    ASSERT_EQ(tree["ok"], true);
    bool found = false;
    for (const auto& element : tree["elements"]) {
        found = found || element["text"] == kLoading;
        ASSERT_EQ(element["rect"].size(), 4U);
    }
    EXPECT_TRUE(found) << tree.dump();

    const auto file = folder.Path() / "shots" / "boot.png";
    EXPECT_EQ(desktop->Command("shot " + file.string())["ok"], true);
    const auto picture = Platform::Image::DecodeFile(file);
    ASSERT_TRUE(picture.image) << picture.error;
    EXPECT_GT(picture.image->Width(), 700);
    EXPECT_GT(picture.image->Height(), 1500);
    const auto pixels = picture.image->Pixels();
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), pixels[0]), static_cast<long>(pixels.size()));

    const auto stats = desktop->Command("stats");
    ASSERT_EQ(stats["ok"], true);
    EXPECT_TRUE(stats["scene"].is_string());
    EXPECT_GE(stats["frame_ms_p50"].get<double>(), 0);
    EXPECT_GE(stats["frame_ms_p99"].get<double>(), stats["frame_ms_p50"].get<double>());
    EXPECT_GT(stats["rss_mb"].get<double>(), 1);
    EXPECT_EQ(stats["errors"], 0) << desktop->StandardError();

    // Bad input answers a clear error, and the next command is answered as usual.
    const auto unknown = desktop->Command("frobnicate now");
    EXPECT_EQ(unknown["ok"], false);
    EXPECT_NE(unknown["error"].get<std::string>().find("unknown command 'frobnicate'"), std::string::npos);
    const auto missing = desktop->Command("tap no_such_element");
    EXPECT_EQ(missing["ok"], false);
    EXPECT_NE(missing["error"].get<std::string>().find("no visible element 'no_such_element'"), std::string::npos);
    EXPECT_EQ(desktop->Command("wait 0.2 这段文字不会出现")["ok"], false);
    EXPECT_EQ(desktop->Command("tap-at nowhere 3")["ok"], false);
    const auto typed = desktop->Command("type 你好");
    EXPECT_EQ(typed["ok"], false);
    EXPECT_NE(typed["error"].get<std::string>().find("no keyboard is open"), std::string::npos);
    EXPECT_EQ(desktop->Command("tap-at 10 10")["ok"], true);
    EXPECT_EQ(desktop->Command("drag 200 400 200 100")["ok"], true);
    EXPECT_EQ(desktop->Command("pause")["ok"], true);
    EXPECT_EQ(desktop->Command("resume")["ok"], true);
    EXPECT_EQ(desktop->Command("sleep 0.1")["ok"], true);

    // The boot ends in the karaoke room, which then downloads its movie package: the second
    // start below finds it in place only once that is over.
    EXPECT_TRUE(WaitForScene(*desktop, "ktv")) << desktop->StandardError();
    for (int tries = 0; tries < 120 && desktop->StandardError().find("礼物资源包加载完毕") == std::string::npos;
         ++tries) {
        desktop->Command("sleep 0.5");
    }
    EXPECT_NE(desktop->StandardError().find("礼物资源包加载完毕"), std::string::npos) << desktop->StandardError();
    EXPECT_EQ(desktop->Command("quit")["ok"], true);
    // The room draws its 3D stage in software, so on a busy machine the last frames are slow.
    EXPECT_EQ(desktop->WaitForExit(60), 0) << desktop->StandardError();
    EXPECT_EQ(desktop->StandardError().find("ERROR: AddressSanitizer"), std::string::npos);

    // It stood in for the phone app: signed in as account 1 and joined the karaoke room.
    httplib::Client client("127.0.0.1", port);
    const auto requests = client.Get("/sandbox/requests");
    ASSERT_TRUE(requests);
    const auto log = nlohmann::json::parse(requests->body);
    std::vector<nlohmann::json> joins;
    for (const auto& request : log["data"]["list"]) {
        if (request["path"].get<std::string>().ends_with("karaoke/room/join/v2")) {
            joins.push_back(nlohmann::json::parse(request["body"].get<std::string>()));
        }
    }
    ASSERT_EQ(joins.size(), 1U) << requests->body;
    EXPECT_EQ(joins[0]["room_id"], 101);
    // The sandbox it did not start is still serving.
    EXPECT_TRUE(client.Get("/sandbox/hosts"));
    std::int64_t last = 0;
    for (const auto& request : log["data"]["list"]) {
        last = std::max(last, request["seq"].get<std::int64_t>());
    }

    // A second start with the same data folder finds every package file in place.
    const auto again = StartDesktop(port);
    ASSERT_EQ(again->ReadLine(60), R"({"ok":true,"ready":true})") << again->StandardError();
    EXPECT_TRUE(WaitForScene(*again, "ktv")) << again->StandardError();
    EXPECT_EQ(again->Command("quit")["ok"], true);
    EXPECT_EQ(again->WaitForExit(60), 0);
    const auto later = client.Get(fmt::format("/sandbox/requests?since={}", last));
    ASSERT_TRUE(later);
    int files = 0;
    const auto laterLog = nlohmann::json::parse(later->body);
    for (const auto& request : laterLog["data"]["list"]) {
        // Package files only: the room itself fetches its stage video and portraits.
        const auto path = request["path"].get<std::string>();
        files += path.starts_with("/unity/assets/") && path.find("/files/") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(files, 0) << later->body;
}

TEST_F(DriverTest, APortInUseBySomethingElseSaysSo) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(socket, 4), 0);
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);

    const auto desktop = StartDesktop(ntohs(address.sin_port));
    EXPECT_EQ(desktop->WaitForExit(30), 1);
    EXPECT_NE(desktop->StandardError().find("is in use by a program that is not the sandbox"), std::string::npos)
        << desktop->StandardError();
    close(socket);
}

TEST_F(DriverTest, BadOptionValuesEndWithAClearMessage) {
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{"--user", "13"}, {"--scene", "moon"}, {"--size", "375by812"}}) {
        DriverClient desktop(Testing::DesktopProgram(), arguments);
        EXPECT_EQ(desktop.WaitForExit(20), 2) << arguments[0];
        EXPECT_NE(desktop.StandardError().find(arguments[0]), std::string::npos) << desktop.StandardError();
    }
}

}  // namespace
}  // namespace Ulvane
