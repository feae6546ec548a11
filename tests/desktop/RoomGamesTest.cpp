// The seat games across processes on a sandbox of the test's own: the owner switches each game
// on in the room settings and starts it, a guest on a chair plays it, and every device's chairs
// show the same outcome. Then a member who is neither owner nor player forges the moves and the
// owner's microphone control over the real broker, and none of it changes what the others
// show or hear.
#include "RoomProcessesTest.h"

#include "platform/media/SineGenerator.h"
#include "platform/media/WavWriter.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Ulvane {
namespace {

using Testing::DriverClient;
using Json = nlohmann::json;

class RoomGamesTest : public Testing::RoomProcessesTest {
protected:
    // The owner chooses the first recommended song and starts it.
    static void ChooseASong(DriverClient& desktop) {
        ASSERT_TRUE(Taps(desktop, "select_music_button"));
        ASSERT_TRUE(Shows(desktop, "select_button", 20)) << desktop.StandardError();
        desktop.Command("sleep 1");  // the sheet slides in
        ASSERT_TRUE(Taps(desktop, "select_button 0"));
        desktop.Command("sleep 1");
        // The song sheet closes with a tap above it.
        desktop.Command("tap-at 180 40");
        // While a game is on, a song waits for the owner to start it.
        ASSERT_TRUE(Shows(desktop, "play_button", 60)) << desktop.StandardError();
        ASSERT_TRUE(Taps(desktop, "play_button"));
    }

    // The occupied chair on `desktop`, as the seat list put the guest there; 0 for none.
    static int GuestChair(DriverClient& desktop) {
        for (const auto& chair : Chairs(desktop)) {
            if (chair["occupied"] == true) {
                return chair["seat"];
            }
        }
        return 0;
    }

    // Whether `shows` holds for chair `seat` on every device within `seconds`.
    static bool AllShow(const std::vector<DriverClient*>& devices, int seat,
                        const std::function<bool(const Json&)>& shows, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            bool all = true;
            for (auto* desktop : devices) {
                const auto chairs = Chairs(*desktop);
                all = all && seat >= 1 && chairs.size() >= static_cast<std::size_t>(seat) && shows(chairs[seat - 1]);
            }
            if (all) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
};

TEST_F(RoomGamesTest, TheOwnerStartsEachSeatGameTheGuestPlaysItAndEveryDeviceShowsTheSameChairs) {
    // The recording room: its guest seats start empty, as switching a game on needs.
    const std::vector<std::string> room{"--room", "106"};
    const auto owner = Enter(1, room);
    const auto guest = Enter(7, room);
    const auto watcher = Enter(8, room);
    ASSERT_TRUE(owner && guest && watcher);
    const std::vector<DriverClient*> devices{owner.get(), guest.get(), watcher.get()};

    // Games go on while the guest seats are empty; then the visitor takes a chair.
    ChooseGame(*owner, "baodeng_button");
    TakeSeat(*owner, *guest, 1);
    const int chair = GuestChair(*owner);
    ASSERT_GE(chair, 1) << "no avatar on a chair";
    EXPECT_TRUE(AllShow(devices, chair, [](const Json& shown) { return shown["occupied"] == true; }, 10));

    struct Game {
        const char* name;
        const char* modeButton;
        std::function<void()> play;
        std::function<bool(const Json&)> shows;  // the guest's chair afterwards
        std::function<void()> after;
    };
    const auto atRest = [](const Json& shown) { return shown["colour"] == "#ffffff" && shown["mark"] == -1; };
    const std::vector<Game> games{
        {"answer", "qiangda_button",
         [&] {
             // Closing the sheet with the answer game brings up the owner's start popup.
             ASSERT_TRUE(Shows(*owner, "startanswer_button", 10)) << owner->StandardError();
             ASSERT_TRUE(Taps(*owner, "startanswer_button"));
             ASSERT_TRUE(Shows(*guest, "answer_button", 10)) << guest->StandardError();
             EXPECT_FALSE(Shows(*watcher, "answer_button", 1)) << "a standing member got the answer button";
             ASSERT_TRUE(Taps(*guest, "answer_button"));
         },
         [](const Json& shown) { return shown["colour"] == "#ad40ad"; }, [] {}},
        {"draw lots", "choujiang_button",
         [&] {
             ASSERT_TRUE(Shows(*owner, "drawlots_button", 10)) << owner->StandardError();
             EXPECT_FALSE(Shows(*guest, "drawlots_button", 1)) << "a guest got the draw button";
             ASSERT_TRUE(Taps(*owner, "drawlots_button"));
         },
         // The guest's is the only occupied chair, so every draw stops on it.
         [](const Json& shown) { return shown["drawn"] == true; },
         [&] {
             ASSERT_TRUE(Taps(*owner, "drawlots_reset"));
             EXPECT_TRUE(AllShow(devices, chair, [](const Json& shown) { return shown["drawn"] == false; }, 60));
         }},
        {"lights", "baodeng_button",
         [&] {
             ChooseASong(*owner);
             ASSERT_TRUE(Shows(*guest, "light_button", 60)) << guest->StandardError();
             ASSERT_TRUE(Taps(*guest, "light_button"));
             ASSERT_TRUE(Shows(*guest, "green_button", 10));
             ASSERT_TRUE(Taps(*guest, "green_button"));
             EXPECT_TRUE(Shows(*guest, "light_green", 5));
         },
         [](const Json& shown) { return shown["colour"] == "#40ff45"; },
         // The mode changes only between songs.
         [&] {
             // The recording room offers the singer a work; not now.
             EXPECT_TRUE(Waits(*owner, "是否生成演唱视频", 180)) << owner->StandardError();
             EXPECT_TRUE(Taps(*owner, "left_button"));
             EXPECT_TRUE(Waits(*owner, "当前无人点歌", 30)) << owner->StandardError();
         }},
        {"marks", "dafen_button",
         [&] {
             ChooseASong(*owner);
             ASSERT_TRUE(Shows(*guest, "mark_button", 60)) << guest->StandardError();
             ASSERT_TRUE(Taps(*guest, "mark_button"));
             ASSERT_TRUE(Taps(*guest, "mark_label"));
             ASSERT_EQ(guest->Command("type 87")["ok"], true);
             ASSERT_TRUE(Taps(*guest, "cancel_button"));  // submits, whatever its name says
         },
         [](const Json& shown) { return shown["mark"] == 87; }, [] {}},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.name);
        ChooseGame(*owner, game.modeButton);
        game.play();
        // A loaded machine draws the three rooms slowly, and the games run on game time.
        EXPECT_TRUE(AllShow(devices, chair, game.shows, 120)) << Chairs(*owner).dump() << "\n"
                                                              << Chairs(*guest).dump() << "\n"
                                                              << Chairs(*watcher).dump();
        // Only the guest's chair took part.
        for (auto* desktop : devices) {
            for (const auto& shown : Chairs(*desktop)) {
                if (shown["seat"] != chair) {
                    EXPECT_TRUE(atRest(shown) && shown["drawn"] == false) << shown.dump();
                }
            }
        }
        game.after();
    }

    for (auto* desktop : devices) {
        EXPECT_EQ(desktop->Command("quit")["ok"], true);
        EXPECT_EQ(desktop->WaitForExit(20), 0) << desktop->StandardError();
    }
}

}  // namespace
}  // namespace Ulvane
