/*
 * Drives the room settings sheet by taps and by the on-screen keyboard, and checks what changes in
 * the local room record, what reaches the local sandbox and what is put back. A switch changes the
 * record first; closing the sheet then either sends the change or undoes it. OpenSheet sets the
 * record's starting values, builds the sheet over an empty host and clears the noise of opening,
 * and WaitForRequests leaves the matching requests in `arrivals`. To change the account, a test
 * signs in, drops the managers and makes new ones before it opens the sheet.
 */
#include "room/panels/settings/RoomSettingBottomPopupView.h"

#include "../../screens/seats/SeatsFixture.h"
#include "host/Bridge.h"
#include "host/ClosingHost.h"
#include "host/FakeBridge.h"
#include "support/Polling.h"
#include "ui/OnScreenKeyboard.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <thread>
#include <vector>

namespace Ulvane::Testing {
namespace {

class SheetHost : public BaseViewController {
public:
    SheetHost() { SetContentView(std::make_shared<View>()); }
};

class RoomSettingTest : public SeatsFixture {
protected:
    // The host and its sheet work on the managers, so they go before the base fixture does.
    void TearDown() override {
        if (host) {
            host->Destroy();
        }
        host.reset();
        SeatsFixture::TearDown();
    }
    // The sheet over an empty screen, for the room as the signed-in account sees it.
    void OpenSheet(int gameType = 0, int nextSongType = 0) {
        // Managers that a test has already made are kept, so it can choose the room type with
        // MakeManagers first and then call this.
        if (!room) {
            MakeManagers();
        }
        // Both values are set before the sheet exists, so it opens on them and they count as
        // unchanged. They are set at each opening, which also clears what an earlier sheet left.
        room->UpdateGameModeState(gameType);
        room->ForceUpdateNextSong(nextSongType);
        // Registers once per room. A second opening on the same room would otherwise add each
        // state twice and break the checks for a single 999.
        if (listening != room.get()) {
            listening = room.get();
            room->RegisterMusicPlayStateAction(lifetime, [this](int state) { states.push_back(state); });
        }
        host = std::make_shared<SheetHost>();
        Open(host);
        sheet = std::make_shared<RoomSettingBottomPopupView>(
            RoomSettingManagers{.roomInfoManager = *room, .imManager = *im, .karaokeScene = scene});
        host->ShowBottomPopupView(sheet);
        Run(0.4);
        // Opening the sheet asks for the room's info. Waiting for that request here also takes it
        // out of the arrivals.
        WaitForRequests(1, "karaoke/room/getInfo");
        Run(0.1);
        // From here on the scene's calls are only those that the test's own actions cause.
        scene->calls.clear();
    }
    void Close() {
        sheet->Dismiss();
        Run(0.4);
    }
    // A frame runs first so that the classes are up to date. An element that is missing counts as
    // not checked.
    bool Checked(std::string_view name) {
        Frame();
        const auto* element = Find(name);
        return element != nullptr && element->HasClass("checked");
    }
    bool Displayed(std::string_view name) {
        const auto* element = Find(name);
        return element != nullptr && element->IsDisplayed();
    }
    // The bodies of the room updates that reached the sandbox since the last look.
    std::vector<nlohmann::json> Updates() {
        std::vector<nlohmann::json> updates;
        for (const auto& arrival : Arrivals()) {
            if (arrival.path == "karaoke/room/update") {
                updates.push_back(nlohmann::json::parse(arrival.body));
            }
        }
        return updates;
    }
    // The sandbox fails only the first matching POST after this, so a second try in the same test
    // goes through.
    void FailNext(const std::string& path) {
        httplib::Client client("127.0.0.1", sandbox->Port());
        ASSERT_TRUE(client.Post(
            "/sandbox/fault", nlohmann::json{{"path", path}, {"method", "POST"}, {"nth", 1}, {"action", "fail"}}.dump(),
            "application/json"));
    }
    // Each look at Arrivals returns only what is new, so the matches are gathered over all the
    // polls. `arrivals` is replaced at the end by what was found, which may be fewer than `count`;
    // requests for other paths are lost.
    void WaitForRequests(std::size_t count, const std::string& path) {
        std::vector<Arrival> seen;
        PollUntil([&] {
            Frame();
            for (auto& arrival : Arrivals()) {
                if (arrival.path == path) {
                    seen.push_back(std::move(arrival));
                }
            }
            return seen.size() >= count;
        });
        arrivals = std::move(seen);
    }

    std::shared_ptr<SheetHost> host;
    std::shared_ptr<RoomSettingBottomPopupView> sheet;
    std::vector<int> states;
    std::vector<Arrival> arrivals;
    // Only compared with the current room's address and never followed, so it may outlast the
    // room.
    RoomInfoManager* listening = nullptr;
};

TEST_F(RoomSettingTest, TheGameModeIsOnlyRecordedUntilTheOwnerClosesTheSheet) {
    OpenSheet();
    EXPECT_FALSE(Displayed("ShowGameModule"));
    ASSERT_TRUE(Tap("gamemodule_button"));
    Run(0.4);
    EXPECT_TRUE(Displayed("ShowGameModule"));
    EXPECT_TRUE(Checked("switch_button"));
    EXPECT_EQ(room->GetRoomInfo()->game_type, 1);
    // Nobody touched the next-song switch: turning the game mode on forces it on as well.
    EXPECT_EQ(room->NextSongType(), 1);
    Shot("room_settings_games");
    Frame();
    EXPECT_TRUE(Updates().empty());

    Close();
    // The comparison covers the order too: the mode changes first, then the seats are reset.
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"ChangeGameMode 1", "ResetSeatState"}));
    EXPECT_EQ(states, (std::vector<int>{999}));
    WaitForRequests(1, "karaoke/room/update");
    // The mode and the forced next-song value travel in one request, not one each.
    ASSERT_EQ(arrivals.size(), 1U);
    const auto body = nlohmann::json::parse(arrivals[0].body);
    EXPECT_EQ(body["game_type"], 1);
    EXPECT_EQ(body["game_mode"], 1);
    EXPECT_EQ(body["next_song_type"], 1);
}

TEST_F(RoomSettingTest, AnUnchangedCloseSendsNothingExceptInAnswerMode) {
    OpenSheet();
    Close();
    Frame();
    EXPECT_TRUE(Updates().empty());
    EXPECT_TRUE(states.empty());

    // The values are set before the sheet opens, so this close has no change to send either, yet
    // game type 2 sends an update and reports 999. The first close added nothing to `states`,
    // hence a single entry.
    OpenSheet(2, 1);
    Close();
    WaitForRequests(1, "karaoke/room/update");
    EXPECT_EQ(nlohmann::json::parse(arrivals.at(0).body)["game_type"], 2);
    EXPECT_EQ(states, (std::vector<int>{999}));
}

TEST_F(RoomSettingTest, ACloseThatSendsNothingPutsBackWhatTheSheetChangedOnlyHere) {
    // On and off again: the forced next-song value would stay unknown to the server.
    OpenSheet();
    // The first tap turns the game on and forces the next-song value from 0 to 1. The second turns
    // only the game off, so the close has to bring that value back to 0.
    ASSERT_TRUE(Tap("gamemodule_button"));
    Run(0.4);
    ASSERT_TRUE(Tap("gamemodule_button"));
    Run(0.4);
    Close();
    EXPECT_EQ(room->GetRoomInfo()->game_type, 0);
    EXPECT_EQ(room->NextSongType(), 0);

    // A song began before the close: the game type goes back too.
    OpenSheet();
    ASSERT_TRUE(Tap("gamemodule_button"));
    Run(0.4);
    // The song starts after the tap, because the switch refuses to turn on while someone is
    // singing.
    scene->SetIsSongSing(true);
    Close();
    EXPECT_EQ(room->GetRoomInfo()->game_type, 0);
    EXPECT_EQ(room->NextSongType(), 0);
    EXPECT_TRUE(Updates().empty());

    // A rename meanwhile carried the game type to the server, so it stays.
    scene->SetIsSongSing(false);
    OpenSheet();
    ASSERT_TRUE(Tap("gamemodule_button"));
    Run(0.4);
    sheet->Controller().ShowKeyboard(RoomSettingViewController::NameLimit);
    OnScreenKeyboard::Current()->SetText("新的歌厅");
    OnScreenKeyboard::Current()->Submit();
    WaitForRequests(1, "karaoke/room/update");
    // The rename goes out while the sheet is still open and takes the game type 1 along with the
    // name.
    EXPECT_EQ(nlohmann::json::parse(arrivals.at(0).body)["game_type"], 1);
    scene->SetIsSongSing(true);
    Close();
    // The same close during a song put the type back to 0 above. Here the server already has 1,
    // and going back would make the two differ.
    EXPECT_EQ(room->GetRoomInfo()->game_type, 1);
}

TEST_F(RoomSettingTest, RefusedSwitchesToastAndGoBackWithoutSending) {
    struct Case {
        int account;
        bool seated;
        bool singing;
        std::string toast;
    };
    // Each row breaks one condition and leaves the others met: account 2 does not own the room,
    // then a guest seat is taken, then a song is on.
    for (const auto& [account, seated, singing, toast] : std::vector<Case>{
             {2, false, false, "非房主 不能打开游戏模式"},
             {1, true, false, "开启游戏模式需要宾客位置为空!"},
             {1, false, true, "演唱中禁止打开游戏模式!"},
         }) {
        // The account has to change before the managers are made again, and OpenSheet then keeps
        // these managers.
        SignIn(account);
        DropManagers();
        MakeManagers();
        // The seat is written in each round, empty or taken, so the guest of the second case does
        // not also block the third.
        scene->UpdateUserSeat(1, seated ? std::make_shared<ChatSeat>(ChatSeat{.ChattingUser = ChatUser{.Id = 7}})
                                        : std::make_shared<ChatSeat>());
        scene->SetIsSongSing(singing);
        OpenSheet();
        ASSERT_TRUE(Tap("gamemodule_button"));
        Run(0.4);
        EXPECT_EQ(toasts->shown.back(), toast);
        EXPECT_FALSE(Checked("gamemodule_button"));
        EXPECT_EQ(room->GetRoomInfo()->game_type, 0);
        Close();
        // OpenSheet makes a new host each time, and the old one must go before the next round
        // drops the managers it works on.
        host->Destroy();
        host.reset();
    }
    EXPECT_TRUE(Updates().empty());

    // While a game is on, the next-song switch stays on.
    SignIn(1);
    DropManagers();
    scene->SetIsSongSing(false);
    MakeManagers();
    // Game type 3 is on from the start, so the next-song switch opens checked and the tap tries to
    // turn it off.
    OpenSheet(3, 1);
    ASSERT_TRUE(Tap("switch_button"));
    Run(0.4);
    EXPECT_EQ(toasts->shown.back(), "请先退出游戏模式！");
    EXPECT_TRUE(Checked("switch_button"));
}

TEST_F(RoomSettingTest, AFailedNextSongUpdatePutsTheSwitchBack) {
    OpenSheet();
    FailNext("room/update");
    ASSERT_TRUE(Tap("switch_button"));
    Run(0.4);
    WaitForRequests(1, "karaoke/room/update");
    // The switch goes back only once the failure has come in, so frames are run until it shows.
    PollUntil([this] {
        Frame();
        return !Checked("switch_button");
    });
    EXPECT_FALSE(Checked("switch_button"));
    EXPECT_EQ(room->NextSongType(), 0);
    // Half a second more gives an unwanted request time to arrive before its absence is checked.
    Run(0.5);
    EXPECT_TRUE(Updates().empty());  // putting it back ran no change action

    ASSERT_TRUE(Tap("switch_button"));
    Run(0.4);
    WaitForRequests(1, "karaoke/room/update");
    // The comma runs a frame before each read, so the answer can be handled; only the comparison
    // is returned.
    PollUntil([this] { return Frame(), room->NextSongType() == 1; });
    EXPECT_EQ(room->NextSongType(), 1);
    EXPECT_TRUE(Checked("switch_button"));
}

TEST_F(RoomSettingTest, TheNameAndTheNoticeAreSentApartWithTheirLimits) {
    OpenSheet();
    // The record and its receivers belong to the main thread.
    std::vector<std::thread::id> threads;
    room->RegisterRoomNoticeUpdateAction(lifetime,
                                         [&](const std::string&) { threads.push_back(std::this_thread::get_id()); });
    ASSERT_TRUE(Tap("room_name_container"));
    auto keyboard = OnScreenKeyboard::Current();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->CharacterLimit(), 15);
    // The keyboard opens empty instead of offering the current name, so submitting at once is an
    // empty input and brings the toast below.
    EXPECT_EQ(keyboard->Text(), "");
    keyboard->Submit();
    Frame();
    EXPECT_EQ(toasts->shown.back(), "请输入房间信息!");

    ASSERT_TRUE(Tap("room_notice_container"));
    keyboard = OnScreenKeyboard::Current();
    EXPECT_EQ(keyboard->CharacterLimit(), 200);
    keyboard->SetText("今晚八点合唱😀");
    keyboard->Submit();
    WaitForRequests(1, "karaoke/room/update");
    const auto body = nlohmann::json::parse(arrivals.at(0).body);
    // Only the notice was edited, so the name goes out empty rather than with the room's current
    // name.
    EXPECT_EQ(body["name"], "");
    EXPECT_EQ(body["notice"], "今晚八点合唱😀");
    PollUntil([this] { return Frame(), room->Notice() == "今晚八点合唱😀"; });
    EXPECT_EQ(room->Notice(), "今晚八点合唱😀");
    // The label is searched only for the text before the emoji, which need not appear there as the
    // same characters.
    EXPECT_NE(Find("room_notice_label")->Text().find("今晚八点合唱"), std::string::npos);
    // One entry, equal to this thread's id, shows both that the action ran once and that it ran on
    // the main thread.
    EXPECT_EQ(threads, (std::vector<std::thread::id>{std::this_thread::get_id()}));
}

TEST_F(RoomSettingTest, ALiveRoomsOwnerTellsTheAudienceBeforeTheModuleCloses) {
    // This local hides the fixture's `host`. OpenSheet still sets the member, while the checks
    // below count the closes of this one.
    const auto host = std::make_shared<ClosingHost>();
    Bridge::Instance().SetTransport(host);
    MakeManagers(4);
    // The scene is put in chat mode 1 so that the 0 in the update below cannot simply be the
    // scene's own value.
    scene->SetCurrentChatMode(1);
    OpenSheet();
    // A live room's updates carry no chat mode.
    sheet->Controller().ShowKeyboard(RoomSettingViewController::NoticeLimit);
    OnScreenKeyboard::Current()->SetText("开播啦");
    OnScreenKeyboard::Current()->Submit();
    WaitForRequests(1, "karaoke/room/update");
    EXPECT_EQ(nlohmann::json::parse(arrivals.at(0).body)["chat_mode"], 0);

    // Takes the messages sent so far and drops them, so the later call returns only what leaving
    // the room sent.
    Sent();
    ASSERT_TRUE(Tap("leave_room_button"));
    Run(0.3);
    ASSERT_TRUE(Tap("right_button"));  // "确定"
    // Leaving runs over several frames, so they are run until the host has been asked to close.
    PollUntil([&] {
        Frame();
        return host->Closes() > 0;
    });
    EXPECT_EQ(host->Closes(), 1);
    const auto sent = Sent();
    // By the time the module has closed, the audience's message must be out, and only once.
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], R"(live/room/leave 0 {"message":"主播已离开， 确定退出房间。"})");
    // The bridge is shared by the whole process, so it gets an ordinary fake again for the tests
    // that follow.
    Bridge::Instance().SetTransport(std::make_shared<FakeBridge>());
}

TEST_F(RoomSettingTest, EntriesFollowTheRoleAndThePrivateRoomShowsItsCode) {
    MakeManagers(3);
    OpenSheet();
    EXPECT_TRUE(Displayed("private_room_password"));
    EXPECT_TRUE(Displayed("black_list_container"));
    EXPECT_FALSE(Displayed("ChatMode"));
    Shot("room_settings");
    Close();
    // The sheet holds references to the managers, so its host is destroyed before they are dropped
    // below.
    host->Destroy();
    host.reset();

    // Account and room type both change here. The code disappears with the private room, the black
    // list and the song recommendation with the owner's role.
    SignIn(2);
    DropManagers();
    MakeManagers(1);
    OpenSheet();
    EXPECT_FALSE(Displayed("private_room_password"));
    EXPECT_FALSE(Displayed("black_list_container"));
    EXPECT_FALSE(Displayed("choose_recommend_song_container"));
}

}  // namespace
}  // namespace Ulvane::Testing
