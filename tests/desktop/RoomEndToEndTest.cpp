// Three desktop programs in one karaoke room on a sandbox of the test's own, each driven as a
// user would: they meet, chat, a visitor applies for a seat, the owner accepts, switches the
// guest's microphone and removes the guest, then invites the visitor back through the user
// picker; every device shows the same seats. The guest's microphone is a file with a tone,
// which the others' speaker files must hold while the seat's microphone is open and not once
// the owner closes it. Leaving ends the program.
#include "RoomProcessesTest.h"

#include "platform/media/SineGenerator.h"
#include "platform/media/WavWriter.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Ulvane {
namespace {

using Testing::DriverClient;
using Clock = std::chrono::steady_clock;

class RoomEndToEndTest : public Testing::RoomProcessesTest {
protected:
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
    // The seat rows of `desktops` once they all show one row for which `wanted` holds and it has
    // stayed so for a second, polled by the clock for up to `seconds`; the last rows otherwise.
    // Each device hears of a seat change on its own time, and a taken seat shows before its
    // microphone state arrives.
    static std::vector<std::vector<std::string>> SettledSeats(
        const std::vector<DriverClient*>& desktops, const std::function<bool(const std::vector<std::string>&)>& wanted,
        double seconds = 30) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        std::optional<Clock::time_point> since;
        std::vector<std::string> agreed;
        while (true) {
            std::vector<std::vector<std::string>> rows;
            for (auto* desktop : desktops) {
                rows.push_back(SeatRow(*desktop));
            }
            const bool same = std::ranges::all_of(rows, [&](const auto& row) { return row == rows.front(); });
            if (!same || !wanted(rows.front())) {
                since.reset();
            } else if (!since || rows.front() != agreed) {
                since = Clock::now();
                agreed = rows.front();
            } else if (Clock::now() - *since >= std::chrono::seconds(1)) {
                return rows;
            }
            if (Clock::now() > deadline) {
                return rows;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    // The same, for rows equal to `expected`.
    static std::vector<std::vector<std::string>> SettledSeats(const std::vector<DriverClient*>& desktops,
                                                              const std::vector<std::string>& expected) {
        return SettledSeats(desktops, [&](const auto& row) { return row == expected; });
    }
    static long Seated(const std::vector<std::string>& row) {
        return Count(row, "micophone_km") + Count(row, "micophone_bm");
    }
    // What `file` heard last once `wanted` holds for it, polled by the clock (the speaker file is
    // written out once a second, and the sound comes over the channel), or after `seconds`.
    static Sound HeardOnce(const std::filesystem::path& file, const std::function<bool(const Sound&)>& wanted,
                           double seconds = 15) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        auto sound = LastHeard(file);
        while (!wanted(sound) && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            sound = LastHeard(file);
        }
        return sound;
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
    const std::vector<DriverClient*> all{owner.get(), visitor.get(), watcher.get()};
    const auto before = SeatRow(*owner);
    EXPECT_EQ(before, SeatRow(*visitor));
    const auto tapped = visitor->Command("tap icon_image_view 4");
    ASSERT_EQ(tapped["ok"], true) << tapped.dump();
    ASSERT_EQ(visitor->Command("wait-for 10 apply_button")["ok"], true) << visitor->StandardError();
    ASSERT_EQ(visitor->Command("tap apply_button")["ok"], true);
    ASSERT_EQ(owner->Command("wait-for 20 apply_button")["ok"], true) << owner->StandardError();
    ASSERT_EQ(owner->Command("tap apply_button")["ok"], true);
    // The pauses let the sheets slide away and the seat's messages settle; the rows are then
    // read once every device shows the same settled row, by the clock.
    owner->Command("sleep 3");
    visitor->Command("sleep 1");
    const auto oneMore = [&](const std::vector<std::string>& row) { return Seated(row) == Seated(before) + 1; };
    auto rows = SettledSeats(all, oneMore);
    const auto seated = rows[0];
    EXPECT_EQ(Seated(seated), Seated(before) + 1);
    EXPECT_EQ(rows[1], seated);
    EXPECT_EQ(rows[2], seated);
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
    const auto microphones = [&](long count) {
        return [count, seats = Seated(seated)](const std::vector<std::string>& row) {
            return Count(row, "micophone_km") == count && Seated(row) == seats;
        };
    };
    ownerSwitch();
    rows = SettledSeats(all, microphones(open + 1));
    EXPECT_EQ(Count(rows[1], "micophone_km"), open + 1);
    EXPECT_EQ(rows[0], rows[1]);
    EXPECT_EQ(rows[2], rows[1]);
    ownerSwitch();
    rows = SettledSeats(all, microphones(open));
    EXPECT_EQ(Count(rows[1], "micophone_km"), open);
    EXPECT_EQ(rows[2], rows[1]);

    // The owner removes the guest: the seat is free everywhere.
    ASSERT_EQ(owner->Command("tap icon_image_view 4")["ok"], true);
    ASSERT_EQ(owner->Command("wait-for 10 exitmicophone_button")["ok"], true);
    ASSERT_EQ(owner->Command("tap exitmicophone_button")["ok"], true);
    owner->Command("sleep 7");
    rows = SettledSeats(all, before);
    EXPECT_EQ(rows[0], before);
    EXPECT_EQ(rows[1], before);
    EXPECT_EQ(rows[2], before);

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
    rows = SettledSeats(all, oneMore);
    const auto reseated = rows[0];
    EXPECT_EQ(Seated(reseated), Seated(before) + 1)
        << visitor->Command("tree").dump() << visitor->StandardError() << owner->StandardError();
    EXPECT_EQ(rows[1], reseated);
    EXPECT_EQ(rows[2], reseated);

    // With the guest's microphone open the others hear its tone; closed, they hear nothing.
    if (Count(reseated, "micophone_km") == open) {
        ownerSwitch();
    }
    rows = SettledSeats(all, microphones(open + 1));
    ASSERT_EQ(Count(rows[2], "micophone_km"), open + 1);
    const auto hearsTone = [](const Sound& sound) {
        return std::abs(sound.frequency - 440) <= 440 * 0.01 && sound.level > 0.1;
    };
    for (const auto* heard : {&ownerHeard, &watcherHeard}) {
        const auto sound = HeardOnce(*heard, hearsTone);
        std::cout << heard->filename().string() << ": " << sound.frequency << " Hz at level " << sound.level
                  << " with the seat open\n";
        EXPECT_NEAR(sound.frequency, 440, 440 * 0.01) << heard->string();
        EXPECT_GT(sound.level, 0.1) << "the tone's own level is 0.35";
    }
    ownerSwitch();
    rows = SettledSeats(all, microphones(open));
    EXPECT_EQ(Count(rows[2], "micophone_km"), open);
    for (const auto* heard : {&ownerHeard, &watcherHeard}) {
        // Once silent it stays so: the tail read covers a second and a half of the file.
        const auto sound = HeardOnce(*heard, [](const Sound& sound) { return sound.level < 0.005; });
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
    rows = SettledSeats({owner.get(), watcher.get()}, before);
    EXPECT_EQ(rows[0], before);
    EXPECT_EQ(rows[1], before);

    for (auto* desktop : {owner.get(), watcher.get()}) {
        EXPECT_EQ(desktop->Command("quit")["ok"], true);
        EXPECT_EQ(desktop->WaitForExit(20), 0) << desktop->StandardError();
    }
}

}  // namespace
}  // namespace Ulvane
