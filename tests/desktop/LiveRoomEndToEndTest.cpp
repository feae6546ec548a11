// Desktop programs in the live room on a sandbox of the test's own. The owner previews with the
// beauty settings and goes live; a viewer sees and hears the owner, chats both ways, follows,
// gives a 3D gift, an image gift and a movie, is invited to a seat and sings with lyrics that
// the owner hears; the owner's leaving shows its alert. Beauty settings outlast a restart; a
// missing camera and garbage pictures break nothing; a viewer moves between the live room and a
// karaoke room through the gift marquee, both ways.
#include "RoomProcessesTest.h"

#include "platform/channel/ChannelPackets.h"
#include "platform/channel/ChannelTopics.h"
#include "platform/channel/RawPublisher.h"
#include "platform/media/SineGenerator.h"
#include "platform/media/WavWriter.h"
#include "platform/render/Image.h"
#include "support/TreePaths.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

using Testing::DriverClient;

constexpr int LiveRoom = 105;
constexpr int KaraokeRoom = 101;
constexpr double OwnerVoice = 440;  // Hz, the owner's microphone file
constexpr double GuestVoice = 660;  // Hz, the seated viewer's

int IdOf(int account) {
    return 10000 + account;  // the sandbox's sample ids
}

class LiveRoomEndToEndTest : public Testing::RoomProcessesTest {
protected:
    // The program as sample account `user` in the live room, once `ready` shows.
    std::unique_ptr<DriverClient> Launch(int user, const std::string& ready,
                                         const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments{"--headless", "--drive",
                                           "--port",     std::to_string(port),
                                           "--user",     std::to_string(user),
                                           "--scene",    "live",
                                           "--data",     (folder.Path() / "desktop").string(),
                                           "--size",     "360x780"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        auto desktop = std::make_unique<DriverClient>(Testing::DesktopProgram(), arguments);
        EXPECT_EQ(desktop->ReadLine(90), R"({"ok":true,"ready":true})") << desktop->StandardError();
        const auto shown = desktop->Command("wait-for 90 " + ready, 120);
        EXPECT_EQ(shown["ok"], true) << shown.dump() << desktop->StandardError();
        return desktop;
    }
    // A steady tone of `frequency` for a microphone file.
    std::filesystem::path Voice(const std::string& name, double frequency, int seconds) {
        const auto file = folder.Path() / (name + ".wav");
        Platform::WavWriter writer;
        EXPECT_TRUE(writer.Open(file.string(), 1));
        Platform::SineGenerator sine(frequency, 0.35);
        std::vector<float> second(48000);
        for (int at = 0; at < seconds; ++at) {
            sine.Fill(second.data(), static_cast<int>(second.size()));
            writer.Write(second.data(), static_cast<int>(second.size()));
        }
        return file;
    }
    // Whether the speaker file carries `frequency` loudly within `seconds`.
    static bool Hears(DriverClient& desktop, const std::filesystem::path& file, double frequency, int seconds = 20) {
        for (int attempt = 0; attempt < seconds * 2; ++attempt) {
            if (std::filesystem::exists(file) && std::filesystem::file_size(file) > 48000 * 4) {
                const auto heard = LastHeard(file, 1);
                if (heard.level > 0.02 && std::abs(heard.frequency - frequency) < 15) {
                    return true;
                }
            }
            desktop.Command("sleep 0.5");
        }
        return false;
    }
    // How much of a shot's middle differs from the flat stage colour behind the live picture;
    // with `black`, how much of it is black instead, as a screen with nothing drawn is.
    double PictureShare(DriverClient& desktop, const std::string& name, bool black = false) {
        const auto file = folder.Path() / (name + ".png");
        const auto shot = desktop.Command("shot " + file.string());
        EXPECT_EQ(shot["ok"], true) << shot.dump();
        const auto decoded = Platform::Image::DecodeFile(file);
        std::filesystem::remove(file);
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
                if (black) {
                    differing += red + green + blue < 24 ? 1 : 0;
                    continue;
                }
                differing += std::abs(red - 0x1E) + std::abs(green - 0x14) + std::abs(blue - 0x18) > 40 ? 1 : 0;
            }
        }
        return total > 0 ? static_cast<double>(differing) / total : 0;
    }
    // Whether the live picture's element shows; a 3D gift hides it while the gift room plays.
    static bool PictureShown(DriverClient& desktop) {
        const auto tree = desktop.Command("tree");
        for (const auto& element : tree["elements"]) {
            if (element["name"] == "LocalView") {
                return true;
            }
        }
        return false;
    }
    // Polls for the picture, bounded: the first one may come a moment after the screen.
    bool Watching(DriverClient& viewer, const std::string& name) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (PictureShare(viewer, name) > 0.5) {
                return true;
            }
            viewer.Command("sleep 0.5");
        }
        return false;
    }
    // The beauty slider's parts as shown: its value label, its track and its knob.
    struct Slider {
        std::string label;
        nlohmann::json track;
        nlohmann::json knob;
    };
    static std::optional<Slider> BeautySlider(DriverClient& desktop) {
        const auto elements = desktop.Command("tree")["elements"];
        for (std::size_t at = 0; at + 4 < elements.size(); ++at) {
            if (elements[at]["name"] == "arg_slider") {
                return Slider{.label = elements[at + 1]["text"].get<std::string>(),
                              .track = elements[at + 2]["rect"],
                              .knob = elements[at + 4]["rect"]};
            }
        }
        return std::nullopt;
    }
    // Taps until the tap lands: sheets and the marquee slide in first.
    static bool TapsSoon(DriverClient& desktop, const std::string& what, int attempts = 40) {
        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (desktop.Command("tap " + what)["ok"] == true) {
                return true;
            }
            desktop.Command("sleep 0.25");
        }
        return false;
    }
    void GiftMarquee(int intoRoom, int ofRoom, const std::string& roomName) {
        Push(intoRoom, 0, "/global/gift/message", 0,
             {{"room", {{"id", ofRoom}, {"name", roomName}}},
              {"sender", {{"id", IdOf(5)}, {"name", "夏果果"}, {"icon", ""}}},
              {"receiver", {{"id", IdOf(1)}, {"name", "林小满"}, {"icon", ""}}},
              {"gift", {{"id", 1}, {"name", "跑车"}, {"selected_id", 0}}}});
    }
    static void Quit(DriverClient& desktop) {
        EXPECT_EQ(desktop.Command("quit")["ok"], true);
        EXPECT_EQ(desktop.WaitForExit(30), 0) << desktop.StandardError();
    }
};

TEST_F(LiveRoomEndToEndTest, AViewerWatchesHearsChatsFollowsGivesGiftsAndSingsOnTheOwnersSeat) {
    const auto ownerHeard = folder.Path() / "owner-heard.wav";
    const auto viewerHeard = folder.Path() / "viewer-heard.wav";
    const auto owner = Launch(1, "start_button",
                              {"--mic", Voice("owner", OwnerVoice, 600).string(), "--speaker", ownerHeard.string()});
    ASSERT_TRUE(owner);
    EXPECT_TRUE(Waits(*owner, "美白")) << "the beauty strip shows its items" << owner->StandardError();
    EXPECT_TRUE(Watching(*owner, "preview")) << "the camera preview fills the settings screen";
    ASSERT_TRUE(Taps(*owner, "start_button"));
    ASSERT_TRUE(Shows(*owner, "more_button", 60)) << owner->StandardError();

    // Account 4 does not follow the owner yet.
    const auto viewer = Launch(4, "more_button",
                               {"--mic", Voice("guest", GuestVoice, 600).string(), "--speaker", viewerHeard.string()});
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(Watching(*viewer, "viewer")) << "the viewer sees the owner's picture" << viewer->StandardError();
    EXPECT_TRUE(Waits(*owner, "2人")) << "the owner counts the viewer" << owner->StandardError();
    EXPECT_TRUE(Hears(*viewer, viewerHeard, OwnerVoice)) << "the viewer hears the owner" << viewer->StandardError();

    // Chat both ways.
    ASSERT_TRUE(Taps(*viewer, "message_button"));
    ASSERT_EQ(viewer->Command("type 主播好🎤")["ok"], true);
    EXPECT_TRUE(Waits(*owner, "主播好")) << owner->StandardError();
    ASSERT_TRUE(Taps(*owner, "message_button"));
    ASSERT_EQ(owner->Command("type 欢迎陈默")["ok"], true);
    EXPECT_TRUE(Waits(*viewer, "欢迎陈默")) << viewer->StandardError();

    // Following the owner hides the button.
    ASSERT_TRUE(Taps(*viewer, "followBtn"));
    EXPECT_TRUE(Waits(*viewer, "关注成功", 10)) << viewer->StandardError();
    EXPECT_EQ(CountRequests("user/holdUser"), 1);
    EXPECT_FALSE(Shows(*viewer, "followBtn", 2));

    // A 3D gift, an image gift and a movie, each from a fresh gift sheet; each reaches the owner.
    for (const std::string gift : {"星星相伴", "棒棒糖", "跑车"}) {
        SCOPED_TRACE(gift);
        ASSERT_TRUE(TapsSoon(*viewer, "gift_button", 80)) << viewer->StandardError();
        ASSERT_TRUE(Shows(*viewer, "send_button", 10));
        viewer->Command("sleep 1");  // the sheet slides up
        ASSERT_EQ(viewer->Command("tap-text " + gift)["ok"], true);
        ASSERT_TRUE(Taps(*viewer, "send_button"));
        if (gift == "星星相伴") {
            // While the picture is hidden the gift room is drawn in its place, never a bare screen.
            bool hidden = false;
            for (int attempt = 0; attempt < 40 && !hidden; ++attempt) {
                hidden = !PictureShown(*viewer);
                if (!hidden) {
                    viewer->Command("sleep 0.1");
                }
            }
            ASSERT_TRUE(hidden) << "the 3D gift hides the live picture" << viewer->StandardError();
            EXPECT_GT(PictureShare(*viewer, "gift-room"), 0.5) << "the gift room shows" << viewer->StandardError();
            EXPECT_LT(PictureShare(*viewer, "gift-room-black", true), 0.5)
                << "the gift room is drawn, not a bare screen";
        }
        EXPECT_TRUE(Waits(*owner, gift)) << owner->StandardError();
        viewer->Command("sleep 6");  // the gift's show ends before the next sheet opens
        EXPECT_TRUE(PictureShown(*viewer)) << "the picture is back after the gift";
    }
    EXPECT_EQ(CountRequests("gift/live/send"), 3);

    // The owner invites the viewer to the first seat; the viewer accepts.
    ASSERT_TRUE(TapsSoon(*owner, "icon_image_view 0", 80)) << owner->StandardError();
    ASSERT_TRUE(Waits(*owner, "陈默", 10)) << owner->StandardError();
    owner->Command("sleep 1");  // the picker slides up
    ASSERT_EQ(owner->Command("tap-text 陈默")["ok"], true) << owner->StandardError();
    ASSERT_TRUE(Waits(*viewer, "房主邀请你成为贵宾")) << viewer->StandardError();
    ASSERT_EQ(viewer->Command("tap-text 接受")["ok"], true);
    ASSERT_TRUE(Shows(*viewer, "sing_button", 20)) << "a guest may sing" << viewer->StandardError();
    EXPECT_TRUE(Waits(*owner, "陈默", 10)) << "the seat strip names the guest";

    // The guest sings: both show the lyrics, and the owner hears the guest.
    // The movie's holder takes taps until the movie is over.
    ASSERT_TRUE(TapsSoon(*viewer, "sing_button", 120)) << viewer->StandardError();
    ASSERT_TRUE(Shows(*viewer, "select_button", 20)) << viewer->StandardError();
    viewer->Command("sleep 1");
    ASSERT_TRUE(Taps(*viewer, "select_button"));
    EXPECT_TRUE(Shows(*viewer, "lyrics_item", 60)) << viewer->StandardError();
    EXPECT_TRUE(Shows(*owner, "lyrics_item", 60)) << owner->StandardError();
    EXPECT_TRUE(Hears(*owner, ownerHeard, GuestVoice, 30)) << "the owner hears the guest" << owner->StandardError();

    // A viewer cannot send everybody out.
    Push(LiveRoom, 4, "live/room/leave", 0, {{"message", "都散了吧"}});
    EXPECT_FALSE(Waits(*owner, "都散了吧", 4));

    // The owner leaves through the settings sheet; the viewer is told.
    ASSERT_TRUE(Taps(*owner, "more_button"));
    ASSERT_TRUE(TapsSoon(*owner, "leave_room_button")) << owner->StandardError();
    ASSERT_TRUE(Waits(*owner, "退出房间？", 10));
    ASSERT_EQ(owner->Command("tap-text 确定")["ok"], true);
    EXPECT_TRUE(Waits(*viewer, "主播已离开， 确定退出房间。")) << viewer->StandardError();
    EXPECT_EQ(owner->WaitForExit(30), 0) << owner->StandardError();
    ASSERT_EQ(viewer->Command("tap-text 确定")["ok"], true);
    EXPECT_EQ(viewer->WaitForExit(30), 0) << viewer->StandardError();
}

TEST_F(LiveRoomEndToEndTest, BeautyOutlastsARestartBadPicturesBreakNothingAndTheMarqueeMovesBothWays) {
    // Without a camera the preview shows the test picture; a beauty value is set and kept.
    auto owner = Launch(1, "start_button", {"--camera", (folder.Path() / "no-camera.mp4").string()});
    ASSERT_TRUE(owner);
    ASSERT_TRUE(Waits(*owner, "美白"));
    EXPECT_TRUE(Watching(*owner, "no-camera")) << "the test picture stands in for the camera";
    const auto before = BeautySlider(*owner);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->label, "70%") << "whitening's default";
    const auto centre = [](const nlohmann::json& rect, double share) {
        return std::pair{rect[0].get<double>() + rect[2].get<double>() * share,
                         rect[1].get<double>() + rect[3].get<double>() / 2};
    };
    const auto [fromX, fromY] = centre(before->knob, 0.5);
    const double toX = centre(before->track, 0.2).first;
    ASSERT_EQ(owner->Command(fmt::format("drag {} {} {} {}", fromX, fromY, toX, fromY))["ok"], true);
    const auto after = BeautySlider(*owner);
    ASSERT_TRUE(after);
    const std::string chosen = after->label;
    EXPECT_NE(chosen, "70%") << "the drag moved the slider";
    Quit(*owner);

    owner = Launch(1, "start_button");
    ASSERT_TRUE(owner);
    ASSERT_TRUE(Waits(*owner, "美白"));
    const auto again = BeautySlider(*owner);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->label, chosen) << "the stored value shows again" << owner->StandardError();
    ASSERT_TRUE(Taps(*owner, "start_button"));
    ASSERT_TRUE(Shows(*owner, "more_button", 60)) << owner->StandardError();

    const auto viewer = Launch(3, "more_button");
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(Watching(*viewer, "watching"));

    // A member publishes garbage as pictures of its own into the room's channel.
    {
        httplib::Client client("127.0.0.1", port);
        const auto hosts = client.Get("/sandbox/hosts");
        ASSERT_TRUE(hosts);
        const auto brokers = nlohmann::json::parse(hosts->body)["data"];
        const auto login = client.Post("/sandbox/login", R"({"user":5})", "application/json");
        ASSERT_TRUE(login);
        const auto account = nlohmann::json::parse(login->body)["data"];
        const std::string channel = fmt::format("ulvane_room_{}", LiveRoom);
        httplib::Headers headers{{"Authorization", account["token"].get<std::string>()}};
        ASSERT_TRUE(client.Post("/karaoke/karaoke/room/join/v2", headers, nlohmann::json{{"room_id", LiveRoom}}.dump(),
                                "application/json"));
        const auto grant = client.Post("/karaoke/karaoke/room/token/create", headers,
                                       nlohmann::json{{"channel", channel}}.dump(), "application/json");
        ASSERT_TRUE(grant);
        const auto token = nlohmann::json::parse(grant->body)["data"]["token"].get<std::string>();
        const auto url = brokers["rtc_broker_url"].get<std::string>();
        const int brokerPort = std::stoi(url.substr(url.rfind(':') + 1));
        const auto uid = static_cast<std::uint32_t>(IdOf(5));
        Testing::RawPublisher hostile(brokerPort, uid, token);
        const auto topic = Platform::ChannelTopics::Topic(brokers["rtc_app_id"].get<std::string>(), channel, uid,
                                                          Platform::ChannelTopics::Kind::Video);
        const auto framed = [](bool key, const std::vector<std::uint8_t>& bytes) {
            std::vector<std::uint8_t> out;
            Platform::ChannelPackets::WriteVideo(out, {.key = key, .sequence = 1, .captureUs = 1, .picture = bytes});
            return out;
        };
        std::vector<std::uint8_t> noise(4000);
        for (std::size_t i = 0; i < noise.size(); ++i) {
            noise[i] = static_cast<std::uint8_t>((i * 7919U) ^ (i >> 3U));
        }
        for (const auto& payload : std::vector<std::vector<std::uint8_t>>{
                 {'V'}, framed(true, noise), framed(false, noise), framed(true, {0, 0, 0, 1, 0x65, 0xFF})}) {
            hostile.Publish(topic, payload);
        }
    }
    bool dropped = false;
    for (int attempt = 0; attempt < 20 && !dropped; ++attempt) {
        viewer->Command("sleep 0.5");
        dropped =
            viewer->StandardError().find(fmt::format("dropped a picture from user {}", IdOf(5))) != std::string::npos;
    }
    EXPECT_TRUE(dropped) << "the garbage reached the viewer" << viewer->StandardError();
    EXPECT_TRUE(Watching(*viewer, "after-garbage")) << "the owner's picture goes on" << viewer->StandardError();
    ASSERT_TRUE(Taps(*viewer, "message_button"));
    ASSERT_EQ(viewer->Command("type 还在")["ok"], true);
    EXPECT_TRUE(Waits(*owner, "还在")) << owner->StandardError();

    // Into the karaoke room through the marquee of a gift sent there, and back.
    GiftMarquee(LiveRoom, KaraokeRoom, "周末K歌房");
    ASSERT_TRUE(TapsSoon(*viewer, "noticeview")) << viewer->StandardError();
    ASSERT_TRUE(Waits(*viewer, "周末K歌房", 90)) << viewer->StandardError();
    ASSERT_TRUE(Shows(*viewer, "select_music_button", 60))
        << "the karaoke room's own screen" << viewer->StandardError();
    viewer->Command("sleep 3");
    GiftMarquee(KaraokeRoom, LiveRoom, "小满直播间");
    ASSERT_TRUE(TapsSoon(*viewer, "noticeview")) << viewer->StandardError();
    ASSERT_TRUE(Waits(*viewer, "小满直播间", 90)) << viewer->StandardError();
    ASSERT_TRUE(Shows(*viewer, "gift_button", 60));
    EXPECT_FALSE(Shows(*viewer, "select_music_button", 1));
    EXPECT_TRUE(Watching(*viewer, "back")) << "the live picture again" << viewer->StandardError();

    Quit(*viewer);
    Quit(*owner);
}

}  // namespace
}  // namespace Ulvane
