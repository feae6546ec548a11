// Three desktop programs in one karaoke room on a sandbox of the test's own, each driven as a
// user would: they meet, chat, a visitor applies for a seat, the owner accepts, switches the
// guest's microphone and removes the guest, then invites the visitor back through the user
// picker; every device shows the same seats. The guest's microphone is a file with a tone,
// which the others' speaker files must hold while the seat's microphone is open and not once
// the owner closes it. Leaving ends the program.
#include "support/DriverClient.h"
#include "support/ScratchFolder.h"

#include "platform/media/SineGenerator.h"
#include "platform/media/WavWriter.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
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

    // The program as sample account `user`, once its room's main screen is up; `devices` are
    // its file options.
    std::unique_ptr<DriverClient> Enter(int user, std::vector<std::string> devices = {}) {
        std::vector<std::string> arguments{"--headless", "--drive", "--port", std::to_string(port), "--user",
                                           std::to_string(user), "--data", (folder.Path() / "desktop").string(),
                                           // Three programs draw the 3D room in software: small frames.
                                           "--size", "360x780"};
        arguments.insert(arguments.end(), devices.begin(), devices.end());
        auto desktop = std::make_unique<DriverClient>(ULVANE_DESKTOP_PROGRAM, arguments);
        EXPECT_EQ(desktop->ReadLine(90), R"({"ok":true,"ready":true})") << desktop->StandardError();
        const auto room = desktop->Command("wait-for 90 more_button", 120);
        EXPECT_EQ(room["ok"], true) << room.dump() << desktop->StandardError();
        // The join's loading overlay goes once the channel is joined.
        desktop->Command("sleep 3");
        return desktop;
    }

    // What the seat row shows, as the names of its visible parts in order: an occupied seat
    // adds its microphone ("micophone_km" open, "micophone_bm" closed).
    static std::vector<std::string> SeatRow(DriverClient& desktop) {
        std::vector<std::string> row;
        bool inRow = false;
        const auto tree = desktop.Command("tree");
        for (const auto& element : tree["elements"]) {
            const auto name = element["name"].get<std::string>();
            if (name == "seat_scroll_view") {
                inRow = true;
            } else if (name == "message_view_container") {
                break;
            } else if (inRow && !name.empty()) {
                row.push_back(name);
            }
        }
        return row;
    }
    static long Count(const std::vector<std::string>& row, const std::string& name) {
        return std::ranges::count(row, name);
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
        const auto log = nlohmann::json::parse(answer->body);
        for (const auto& request : log["data"]["list"]) {
            count += request["path"].get<std::string>().ends_with(path) ? 1 : 0;
        }
        return count;
    }

    // A user's name as the room's user list gives it.
    std::string UserName(int room, int userId) {
        httplib::Client client("127.0.0.1", port);
        const auto answer = client.Get(fmt::format("/karaoke/karaoke/room/user/list?room_id={}", room));
        if (!answer) {
            ADD_FAILURE() << "the sandbox does not answer";
            return {};
        }
        const auto users = nlohmann::json::parse(answer->body);
        for (const auto& user : users["data"]["list"]) {
            if (user["id"] == userId) {
                return user["name"].get<std::string>();
            }
        }
        ADD_FAILURE() << userId << " is not in room " << room;
        return {};
    }
    // The count among the visible elements named `name` of the last one showing `text`, as
    // `tap NAME K` takes it; -1 when none does.
    static int LastShowing(DriverClient& desktop, const std::string& name, const std::string& text) {
        int count = 0;
        int found = -1;
        const auto tree = desktop.Command("tree");
        for (const auto& element : tree["elements"]) {
            if (element["name"] == name) {
                if (element["text"].get<std::string>().find(text) != std::string::npos) {
                    found = count;
                }
                ++count;
            }
        }
        return found;
    }

    struct Sound {
        double frequency = 0;
        double level = 0;  // root mean square
    };
    // The left channel of the last `seconds` that a speaker file holds so far (16-bit stereo
    // after a 44-byte header, whose sizes may lag: the data is read to the end).
    static Sound LastHeard(const std::filesystem::path& file, double seconds = 1.5) {
        constexpr std::uintmax_t header = 44, frame = 4;
        const auto frames =
            (std::filesystem::file_size(file) - std::min(header, std::filesystem::file_size(file))) / frame;
        const auto count = std::min<std::uintmax_t>(frames, static_cast<std::uintmax_t>(seconds * 48000));
        std::ifstream in(file, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(header + (frames - count) * frame));
        std::vector<std::int16_t> samples(count * 2);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(count * frame));
        std::vector<float> left;
        double sum = 0;
        for (std::size_t at = 0; at < samples.size(); at += 2) {
            left.push_back(static_cast<float>(samples[at]) / 32768.0F);
            sum += static_cast<double>(left.back()) * left.back();
        }
        return {.frequency = Platform::EstimateFrequency(left),
                .level = left.empty() ? 0 : std::sqrt(sum / static_cast<double>(left.size()))};
    }

    static bool Waits(DriverClient& desktop, const std::string& text, int seconds = 20) {
        const auto shown = desktop.Command(fmt::format("wait {} {}", seconds, text), seconds + 10);
        return shown["ok"] == true;
    }

    Testing::ScratchFolder folder;
    std::unique_ptr<DriverClient> sandbox;
    int port = 0;
};

TEST_F(RoomEndToEndTest, ThreeUsersMeetChatTakeLoseAndAreInvitedToASeatHearTheGuestAndLeave) {
    // A tone that outlasts the whole test from the moment the visitor's sound device starts
    // (at its entry), with room for a slow machine.
    const auto tone = (folder.Path() / "tone.wav").string();
    {
        Platform::WavWriter writer;
        ASSERT_TRUE(writer.Open(tone, 1));
        Platform::SineGenerator sine(440);
        std::vector<float> second(48000);
        for (int seconds = 0; seconds < 900; ++seconds) {
            sine.Fill(second.data(), static_cast<int>(second.size()));
            writer.Write(second.data(), static_cast<int>(second.size()));
        }
    }
    const auto ownerHeard = folder.Path() / "owner-heard.wav";
    const auto watcherHeard = folder.Path() / "watcher-heard.wav";
    const auto owner = Enter(1, {"--speaker", ownerHeard.string()});
    const auto visitor = Enter(7, {"--mic", tone});
    const auto watcher = Enter(8, {"--speaker", watcherHeard.string()});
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

    // The owner invites the visitor to the same free seat through the user picker; the
    // visitor accepts.
    const auto name = UserName(101, 10007);
    ASSERT_FALSE(name.empty());
    ASSERT_EQ(owner->Command("tap icon_image_view 4")["ok"], true);
    ASSERT_TRUE(Waits(*owner, "邀请上麦", 10)) << owner->StandardError();
    owner->Command("sleep 2");  // the slide and the list
    const int row = LastShowing(*owner, "user_name_label", name);
    ASSERT_GE(row, 0) << "the picker does not list " << name;
    const auto invited = owner->Command(fmt::format("tap user_name_label {}", row));
    ASSERT_EQ(invited["ok"], true) << invited.dump();
    EXPECT_TRUE(Waits(*owner, "邀请发送成功", 10)) << owner->StandardError();
    ASSERT_TRUE(Waits(*visitor, "房主邀请你成为贵宾")) << visitor->StandardError();
    ASSERT_EQ(visitor->Command("tap right_button")["ok"], true);  // "接受"
    owner->Command("sleep 3");
    visitor->Command("sleep 1");
    const auto reseated = SeatRow(*owner);
    EXPECT_EQ(Count(reseated, "micophone_km") + Count(reseated, "micophone_bm"),
              Count(before, "micophone_km") + Count(before, "micophone_bm") + 1);
    EXPECT_EQ(reseated, SeatRow(*visitor));
    EXPECT_EQ(reseated, SeatRow(*watcher));

    // With the guest's microphone open the others hear its tone; closed, they hear nothing.
    if (Count(reseated, "micophone_km") == open) {
        ownerSwitch();
    }
    ASSERT_EQ(Count(SeatRow(*watcher), "micophone_km"), open + 1);
    watcher->Command("sleep 2");  // the speaker file is written out once a second
    for (const auto* heard : {&ownerHeard, &watcherHeard}) {
        const auto sound = LastHeard(*heard);
        std::cout << heard->filename().string() << ": " << sound.frequency << " Hz at level " << sound.level
                  << " with the seat open\n";
        EXPECT_NEAR(sound.frequency, 440, 440 * 0.01) << heard->string();
        EXPECT_GT(sound.level, 0.1) << "the tone's own level is 0.35";
    }
    ownerSwitch();
    EXPECT_EQ(Count(SeatRow(*watcher), "micophone_km"), open);
    watcher->Command("sleep 2");
    for (const auto* heard : {&ownerHeard, &watcherHeard}) {
        const auto sound = LastHeard(*heard);
        std::cout << heard->filename().string() << ": level " << sound.level << " with the seat closed\n";
        EXPECT_LT(sound.level, 0.005) << heard->string();
    }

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
