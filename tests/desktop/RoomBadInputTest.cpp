// Bad input reaching desktop programs in one room, on a sandbox of the test's own: a member
// who is neither owner nor player forges the owner's microphone control and the seat-game moves
// over the real broker with its own login; members send hostile names and chat lines; and the
// back end goes down while the room is open.
#include "RoomProcessesTest.h"

#include "sandbox/Accounts.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace Ulvane {
namespace {

using Testing::DriverClient;
using Json = nlohmann::json;

constexpr int Room = 106;  // the recording room: its guest seats start empty, as switching a game on needs

class RoomBadInputTest : public Testing::RoomProcessesTest {
protected:
    void Outage(bool down) {
        httplib::Client client("127.0.0.1", port);
        const auto answer = client.Post("/sandbox/outage", Json{{"down", down}}.dump(), "application/json");
        ASSERT_TRUE(answer && answer->status == 200);
    }
    static int Id(int number) { return Sandbox::Accounts::IdOfNumber(number); }
};

TEST_F(RoomBadInputTest, AForgerSwitchesNoRealMicrophoneAndMovesNoChair) {
    const auto tone = Tone(400);
    const auto heard = folder.Path() / "owner-heard.wav";
    const auto owner = Enter(1, {"--room", std::to_string(Room), "--speaker", heard.string()});
    const auto guest = Enter(7, {"--room", std::to_string(Room), "--mic", tone.string()});
    const auto forger = Enter(8, {"--room", std::to_string(Room)});
    ASSERT_TRUE(owner && guest && forger);
    const std::vector<DriverClient*> devices{owner.get(), guest.get(), forger.get()};

    // The owner switches the lights game on (the chairs come out), the guest takes a seat and
    // the owner opens its microphone: the owner hears the guest's tone.
    ChooseGame(*owner, "baodeng_button");
    TakeSeat(*owner, *guest, 1);
    if (Count(SeatRow(*owner), "micophone_km") == 0) {
        ASSERT_TRUE(Taps(*owner, "icon_image_view 1"));
        ASSERT_TRUE(Shows(*owner, "closemicophone_button", 10)) << owner->StandardError();
        ASSERT_TRUE(Taps(*owner, "closemicophone_button"));
        owner->Command("sleep 3");
    }
    ASSERT_EQ(Count(SeatRow(*guest), "micophone_km"), 1);
    const auto hears = [&](const char* when) {
        owner->Command("sleep 2");  // the speaker file is written out once a second
        const auto sound = LastHeard(heard);
        std::cout << "owner hears " << sound.frequency << " Hz at level " << sound.level << " " << when << "\n";
        EXPECT_NEAR(sound.frequency, 440, 440 * 0.01) << when;
        EXPECT_GT(sound.level, 0.1) << when << ": the tone's own level is 0.35";
    };
    hears("with the guest's microphone open");

    // The forger closes every guest seat's microphone, as only the owner may.
    for (int index = -1; index < 8; ++index) {
        Push(Room, 8, "room/micophone/operate", 0, {{"index", index}, {"operate", 0}});
    }
    hears("after the forged close");

    // Forged moves: the owner's starts, winners and draws, and the guest's lamp and mark, each
    // from the forger's login; then a mark out of range and a press to a member who is not the
    // owner, from the guest's own.
    const int player = Id(7);
    const std::vector<std::pair<int, Json>> forged{
        {8, {{"userId", player}, {"mode", 2}, {"operate", 21}}},
        {8, {{"userId", player}, {"mode", 2}, {"operate", 23}}},
        {8, {{"userId", Id(8)}, {"mode", 4}, {"operate", 1}}},
        {8, {{"userId", player}, {"mode", 1}, {"operate", 3}}},
        {8, {{"userId", player}, {"mode", 3}, {"operate", 42}}},
        {7, {{"userId", player}, {"mode", 3}, {"operate", 150}}},
        {7, {{"userId", player}, {"mode", 3}, {"operate", -5}}},
    };
    for (const auto& [as, move] : forged) {
        Push(Room, as, "room/gamemode/operate", 0, move);
    }
    Push(Room, 7, "room/gamemode/operate", Id(8), {{"userId", player}, {"mode", 2}, {"operate", 22}});
    owner->Command("sleep 4");
    EXPECT_FALSE(Shows(*guest, "answer_button", 1)) << "a forged start offered the answer button";
    for (auto* desktop : devices) {
        for (const auto& shown : Chairs(*desktop)) {
            EXPECT_EQ(shown["colour"], "#ffffff") << shown.dump();
            EXPECT_EQ(shown["mark"], -1) << shown.dump();
            EXPECT_EQ(shown["drawn"], false) << shown.dump();
        }
    }

    // The same path carries the guest's own lamp to the others (a member does not get its own
    // messages back), so the forgeries did arrive and were refused.
    Push(Room, 7, "room/gamemode/operate", 0, {{"userId", player}, {"mode", 1}, {"operate", 3}});
    owner->Command("sleep 3");
    for (auto* desktop : {owner.get(), forger.get()}) {
        int red = 0;
        for (const auto& shown : Chairs(*desktop)) {
            red += shown["colour"] == "#ff2100" ? 1 : 0;
        }
        EXPECT_EQ(red, 1) << Chairs(*desktop).dump();
    }
    hears("at the end");

    for (auto* desktop : devices) {
        EXPECT_EQ(desktop->Command("quit")["ok"], true);
        EXPECT_EQ(desktop->WaitForExit(20), 0) << desktop->StandardError();
    }
}

TEST_F(RoomBadInputTest, HostileNamesAndChatLinesNeitherCrashNorWedgeTheChatList) {
    const auto reader = Enter(1);
    const auto writer = Enter(7);
    ASSERT_TRUE(reader && writer);

    const std::string longLine = [] {
        std::string line;
        for (int i = 0; i < 2000; ++i) {
            line += "长句子😀";
        }
        return line;
    }();
    const std::vector<std::string> hostile{
        longLine,
        "\x01\x02\x07\x08\t\r\n\x1b[31m\x7f 控制字符",
        "<color=#ff0000><size=400><b>大字</b></size> <i>未闭合 <u <a href=x> </color></> <<>> &amp;",
        "\u202e\u200f\u0645\u0631\u062d\u0628\u0627 abc \u202d\u2066\u2069",
        "👨‍👩‍👧‍👦🏳️‍🌈🇨🇳👍🏽\u200d\ufe0f\U0001F9D1\u200d\U0001F3A4",
        std::string("\0零字节", 10),
        "",
        " ",
    };
    // The names as hostile as the lines, but for those a header field cannot carry (the broker
    // drops a publish whose name holds control characters): a shorter long one instead.
    for (const auto& text : hostile) {
        const bool plain = text != longLine && std::ranges::none_of(text, [](char c) {
                               return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
                           });
        PushText(101, 8, text, plain ? text : longLine.substr(0, 13 * 200));
    }
    // One from the writer's own keyboard too.
    ASSERT_TRUE(Taps(*writer, "message_button"));
    ASSERT_EQ(writer->Command("type <b>粗体</b> \u202eشكرا 🎤 &lt;")["ok"], true) << writer->StandardError();

    // The list takes the next lines as before, on both sides, and every program answers. It
    // shows one line at a time, which a loaded machine's slow frames stretch.
    PushText(101, 8, "风暴之后的一句", "普通名字");
    EXPECT_TRUE(Waits(*reader, "风暴之后的一句", 60)) << reader->StandardError();
    EXPECT_TRUE(Waits(*writer, "风暴之后的一句", 60)) << writer->StandardError();
    ASSERT_TRUE(Taps(*reader, "message_button"));
    ASSERT_EQ(reader->Command("type 还好吗")["ok"], true);
    EXPECT_TRUE(Waits(*writer, "还好吗", 20)) << writer->StandardError();
    for (auto* desktop : {reader.get(), writer.get()}) {
        const auto stats = desktop->Command("stats");
        EXPECT_EQ(stats["ok"], true);
        EXPECT_EQ(stats["errors"], 0) << desktop->StandardError();
        EXPECT_EQ(desktop->Command("quit")["ok"], true);
        EXPECT_EQ(desktop->WaitForExit(20), 0) << desktop->StandardError();
    }
}

TEST_F(RoomBadInputTest, WithTheBackEndDownTheRoomStaysUsableAndCanBeLeft) {
    const auto owner = Enter(1);
    const auto visitor = Enter(7);
    ASSERT_TRUE(owner && visitor);
    Outage(true);

    // Chat goes over the broker, which is still up; sheets that need the back end open and
    // close without wedging the screen.
    ASSERT_TRUE(Taps(*visitor, "message_button"));
    ASSERT_EQ(visitor->Command("type 服务器挂了还能聊")["ok"], true);
    EXPECT_TRUE(Waits(*owner, "服务器挂了还能聊", 20)) << owner->StandardError();
    ASSERT_TRUE(Taps(*visitor, "select_music_button"));
    visitor->Command("sleep 3");
    visitor->Command("tap-at 180 40");
    visitor->Command("sleep 1");
    ASSERT_TRUE(Taps(*visitor, "icon_image_view 4"));
    visitor->Command("sleep 2");
    visitor->Command("tap-at 180 40");
    visitor->Command("sleep 1");
    EXPECT_EQ(visitor->Command("wait-for 5 more_button")["ok"], true) << visitor->StandardError();

    // Leaving still ends the program, by itself and with status 0, having tried the request.
    const int leaves = CountRequests("karaoke/room/leave");
    ASSERT_TRUE(Taps(*visitor, "more_button"));
    ASSERT_TRUE(Waits(*visitor, "确定退出房间？", 10)) << visitor->StandardError();
    ASSERT_TRUE(Taps(*visitor, "right_button"));  // "退出"
    EXPECT_EQ(visitor->WaitForExit(60), 0) << visitor->StandardError();
    EXPECT_GE(CountRequests("karaoke/room/leave"), leaves + 1);

    Outage(false);
    EXPECT_EQ(owner->Command("quit")["ok"], true);
    EXPECT_EQ(owner->WaitForExit(20), 0) << owner->StandardError();
}

}  // namespace
}  // namespace Ulvane
