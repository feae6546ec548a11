/*
 * Drives the live room's main screen and its beauty settings screen through the shared room
 * fixture. The main screen tests feed user commands and server reports into the command router, or
 * call the screen directly, then step frames and check views, requests and logs. A derived fixture
 * makes the signed-in account the owner, which turns microphone toggles into back-end reports. The
 * settings tests read what reached a fake video engine and what was stored in preferences. Each
 * fixture must prepare its layouts and fakes before the base SetUp, because the screen is built
 * there.
 */
#include "live/BeautyAdapter.h"
#include "live/LiveSettingPresenter.h"
#include "live/LiveSettingViewController.h"
#include "live/LivebroadcastBeautyManager.h"
#include "live/LivebroadcastViewController.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMUserCommand.h"
#include "room/core/SongManager.h"
#include "room/screens/RoomScreenFixture.h"
#include "room/screens/main/ScrollingText.h"

#include "host/Bridge.h"
#include "host/ClosingHost.h"
#include "host/FakeBridge.h"

#include "foundation/NotificationCenter.h"

#include "platform/engine/Preferences.h"
#include "support/FakeChannel.h"
#include "support/LogGuard.h"
#include "support/TreePaths.h"
#include "ui/AlertView.h"
#include "ui/Label.h"
#include "ui/ShownViews.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Ulvane::Testing {
namespace {

constexpr int Owner = 2;  // the room's owner; the signed-in account is a viewer

// The live package's layouts, from the sources, by address.
void AddLiveLayouts(SourceLayouts& layouts) {
    for (const char* name : {"layout_livebroadcast_view_controller", "layout_livebroadcast_setting",
                             "layout_livebroadcast_beauty_item", "layout_livebroadcast_fliter_item"}) {
        // The key is the layout's name with a GUI_ prefix, so layout_livebroadcast_setting.xml is
        // found as GUI_layout_livebroadcast_setting.
        layouts.extra[std::string("GUI_") + name] =
            ReadText(Testing::SourceFolder() / "content/LivePackage/layouts" / (std::string(name) + ".xml"));
    }
}

class LiveMainScreenTest : public RoomScreenFixture {
protected:
    // Layouts and transport go in before the base SetUp, which has created the screen by the time
    // it returns. The group id can be set only afterwards, since it lives in the screen's
    // managers; it matches the group that Receive and Push address.
    void SetUp() override {
        AddLiveLayouts(layouts);
        Bridge::Instance().SetTransport(host);
        RoomScreenFixture::SetUp();
        Live().Managers().GetImManager().CommandManager().SetGroupId(Group);
        // Settled once the messaging login has been reported and the avatar data asked for,
        // which the presenter's tasks do even after the screen has gone.
        ASSERT_TRUE(PollUntil([&] {
            Frame();
            return std::find(log.begin(), log.end(), "character") != log.end();
        }));
    }
    // The screen is torn down while the closing host is still the transport. The bridge is a
    // singleton, so a new fake then replaces this test's host for whatever runs next.
    void TearDown() override {
        RoomScreenFixture::TearDown();
        Bridge::Instance().SetTransport(std::make_shared<FakeBridge>());
    }
    std::shared_ptr<BaseViewController> MakeScreen() override {
        auto presenter = std::make_shared<LivebroadcastPresenter>(Options(Room(Owner)));
        return std::make_shared<LivebroadcastViewController>(
            [this](RoomInfoManager& room) { described = room.OwnerId(); }, presenter);
    }
    // The unchecked cast holds because MakeScreen, here and in the derived owner fixture, returns
    // a LivebroadcastViewController.
    LivebroadcastViewController& Live() { return static_cast<LivebroadcastViewController&>(*screen); }
    ImCommandManager& Router() { return Live().Managers().GetImManager().CommandManager(); }
    // A user command of the room's group from `sender`.
    void Receive(int sender, std::string_view command, const std::string& data) {
        // The payload is joined as text, so data must already be valid JSON. The sender goes in
        // twice: Receive(7, ...) sets senderId to "7" and send_id to the number 7.
        Router().ProcessMessage({.conversationId = Group,
                                 .senderId = std::to_string(sender),
                                 .kind = Platform::MessageKind::Custom,
                                 .payload = R"({"command":")" + std::string(command) + R"(","send_id":)" +
                                            std::to_string(sender) + R"(,"recv_id":0,"data":)" + data + "}"});
    }
    // Unlike Receive, this enters as a system report and names no sender, which is how an order
    // from the server differs from one given by a user.
    void Push(std::string_view command, const std::string& data) {
        const auto envelope = R"({"command":")" + std::string(command) + R"(","recv_id":0,"data":)" + data + "}";
        Router().ProcessSystemReport({.groupId = Group, .data = envelope});
    }
    // The panel is updated first so the answer reflects the latest changes. An element that does
    // not exist and one that is hidden both give false, so a false result alone does not tell them
    // apart.
    bool Displayed(std::string_view name) {
        Panel().Update();
        auto* element = Panel().Root().FindByName(name);
        return element != nullptr && element->IsDisplayed();
    }
    // Presses and releases at the element's centre: a rectangle at x 100 with width 40 is tapped
    // at x 120. The update comes first, as the rectangle would otherwise be read from an outdated
    // layout.
    void TapElement(const Platform::Element& element) {
        Panel().Update();
        const auto rect = element.ScreenRect();
        Panel().SendPointer(PointerEventType::Down, rect.x + rect.width / 2, rect.y + rect.height / 2);
        Panel().SendPointer(PointerEventType::Up, rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
    int Count(const std::string& path) {
        const auto paths = Paths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }

    // Shared with the bridge, so the test can still read the number of closes from its own
    // pointer.
    std::shared_ptr<ClosingHost> host = std::make_shared<ClosingHost>();
    int described = 0;
};

TEST_F(LiveMainScreenTest, OnlyTheOwnerOrTheServerSendsEverybodyOutAndOnlyOneAlertShows) {
    EXPECT_EQ(described, Owner) << "the engine learns the room from inside the constructor";
    auto& presenter = Live().GetPresenter();
    // Sender 7 is not the room's owner, who is 2, so the same command that works below must have
    // no effect here.
    Receive(7, IMUserCommand::LiveRoomOwnerLeave, R"({"message":"都走吧"})");
    Frames(0.5);
    EXPECT_EQ(presenter.ExitAlertView(), nullptr) << "a viewer's order is a forgery";

    Receive(Owner, IMUserCommand::LiveRoomOwnerLeave, R"({"message":"主播已离开， 确定退出房间。"})");
    Frames(0.5);
    const auto alert = presenter.ExitAlertView();
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(alert->ContentLabel(), nullptr);
    EXPECT_EQ(alert->ContentLabel()->Text(), "主播已离开， 确定退出房间。");

    // The server may also send everybody out, but an alert is already up; comparing the pointers
    // shows that it was kept and not replaced by a new one.
    Push(IMServerCommand::RoomForceLeave, R"({"message":"你已被请出房间"})");
    Frames(0.5);
    EXPECT_EQ(presenter.ExitAlertView(), alert) << "no second alert";

    Paths();
    seen.clear();
    TapElement(alert->LeftButton()->Root());
    // Closing follows the tap over several frames, so the test polls for it before counting the
    // leave request.
    ASSERT_TRUE(PollUntil([&] {
        Frame();
        return host->Closes() == 1;
    }));
    EXPECT_EQ(Count("karaoke/room/leave"), 1);
}

TEST_F(LiveMainScreenTest, AGiftNoticeWithoutItsGiftIsOnlyLoggedAndOthersQueueInTheLiveColours) {
    // Without a gift the key is left out altogether, not set to null.
    const auto notice = [](bool gift) {
        nlohmann::json data = {{"room", {{"id", 205}, {"name", "隔壁"}}},
                               {"sender", {{"id", 5}, {"name", "小红"}, {"icon", ""}}},
                               {"receiver", {{"id", 6}, {"name", "小明"}, {"icon", ""}}}};
        if (gift) {
            data["gift"] = {{"id", 4}, {"name", "跑车"}, {"selected_id", 0}};
        }
        return data.dump();
    };
    Push(IMServerCommand::GiftMessage, notice(false));
    EXPECT_TRUE(Live().Marquee()->Queue().empty());
    EXPECT_FALSE(Displayed("noticeview"));

    Push(IMServerCommand::GiftMessage, notice(true));
    ASSERT_EQ(Live().Marquee()->Queue().size(), 1U);
    EXPECT_EQ(Live().Marquee()->Queue().front().contentText,
              "<color=#FFE500>小红</color>送给<color=#FFE500>小明</color> <color=#FFE500>跑车</color>");
    EXPECT_TRUE(Displayed("noticeview"));
    // The notice leads to the room it came from, 205, while it is queued; once played out, the
    // target falls back to 0.
    EXPECT_EQ(Live().Marquee()->ClickTarget(RoomId), 205);

    // One 20-second slide at a time, from x 32 to 920 − 16 × the text's length, tags counted.
    const auto text = Live().Marquee()->Queue().front().contentText;
    EXPECT_FLOAT_EQ(Live().Marquee()->Text().Position(), ScrollingText::SlideStart);
    // The second notice arrives before any frame has passed, so the first slide's 20 seconds run
    // from about here. A notice stays in the queue while it slides: after 19.8 s both are there,
    // after 20.2 s one, and after 40.4 s none.
    Push(IMServerCommand::GiftMessage, notice(true));
    Frames(19.8);
    EXPECT_EQ(Live().Marquee()->Queue().size(), 2U) << "the second waits for the first";
    Frames(0.4);
    EXPECT_EQ(Live().Marquee()->Queue().size(), 1U);
    Frames(20.2);
    EXPECT_TRUE(Live().Marquee()->Queue().empty());
    // The text has 9 visible characters and three pairs of tags of 15 + 8, so 78 in all, and the
    // slide ends at 920 − 16 × 78 = −328.
    EXPECT_FLOAT_EQ(Live().Marquee()->Text().Position(), ScrollingText::SlideEnd(text));
    EXPECT_FALSE(Displayed("noticeview"));
    EXPECT_EQ(Live().Marquee()->ClickTarget(RoomId), 0) << "played out";
    // Ten characters end at 920 − 160 = 760. The next case goes below zero, 920 − 16 × 72 = −232,
    // so the end is not clamped to the left edge.
    EXPECT_EQ(ScrollingText::SlideEnd("0123456789"), 760);
    EXPECT_EQ(ScrollingText::SlideEnd(std::string(72, 'a')), -232);
    // The length is counted in UTF-16 units: one for each Chinese character and two for the emoji,
    // so 4. Counting UTF-8 bytes would give 10, and code points 3.
    EXPECT_EQ(ScrollingText::SlideEnd("小红🌹"), 920 - 16 * 4);
}

TEST_F(LiveMainScreenTest, AViewerWithoutASeatTogglesTheMicrophoneOnlyLocally) {
    EXPECT_FALSE(Displayed("record_button"));
    EXPECT_FALSE(Displayed("sing_button"));
    auto& songs = Live().Managers().GetSongManager();
    // The earlier state is remembered and only a change is expected, so the test does not depend
    // on how the switch starts out.
    const bool before = songs.RecordEnable;
    Paths();
    Live().OnRecordButton();
    // A second of frames gives a report time to go out, so that the zero count below means
    // something.
    Frames(1);
    EXPECT_NE(songs.RecordEnable, before);
    EXPECT_EQ(Count("karaoke/room/user/turnMicrophoneState"), 0);

    scene->VipGuestAct.Call(1);
    EXPECT_TRUE(Displayed("record_button")) << "a guest gets the microphone and the songs";
    EXPECT_TRUE(Displayed("sing_button"));
    scene->VipGuestAct.Call(0);
    EXPECT_FALSE(Displayed("record_button"));
    EXPECT_FALSE(Displayed("sing_button"));
}

TEST_F(LiveMainScreenTest, OutsideALiveRoomTheEndOfTheGuestsOwnSongTurnsTheMicrophoneOff) {
    // Room type 4 is the live room. The guard makes the test fail here, rather than further down
    // for no clear reason, if the fixture's room ever changes type.
    ASSERT_NE(Live().Managers().GetRoomInfoManager().RoomType(), 4) << "the fixture's room is not a live room";
    auto& songs = Live().Managers().GetSongManager();
    Live().ControlMicrophoneState(true);
    ChoosenSongItem ended{.song = {.id = 1001, .name = "晴天"}, .user = {.id = Owner}};
    // Captures ended by reference, so changing the user id between the two calls changes what the
    // second notification carries.
    const auto end = [&] {
        NotificationCenter::Default().Post(std::string(SongManager::EndOfSongNotification), ended);
    };
    end();
    EXPECT_TRUE(songs.RecordEnable) << "somebody else's song";
    ended.user.id = accountId;
    end();
    EXPECT_FALSE(songs.RecordEnable);
}

// The signed-in account owns the room, so its microphone toggles are reported to the back end.
class LiveOwnerScreenTest : public LiveMainScreenTest {
protected:
    // Room() without an owner gives a room of the signed-in account. The callback ignores the
    // room, so described stays 0 in this fixture.
    std::shared_ptr<BaseViewController> MakeScreen() override {
        auto presenter = std::make_shared<LivebroadcastPresenter>(Options(Room()));
        return std::make_shared<LivebroadcastViewController>([](RoomInfoManager&) {}, presenter);
    }
};

TEST_F(LiveOwnerScreenTest, AFailedMicrophoneReportIsLoggedWhetherRefusedOrBroken) {
    // Lines of the microphone report written since `from` lines had been logged.
    const auto reports = [](std::size_t from) {
        const auto lines = LoggedSince(Platform::LogLevel::Info);
        std::vector<std::string> found;
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (lines[i].find("上报麦克风状态报错了 + ") != std::string::npos) {
                found.push_back(lines[i]);
            }
        }
        return found;
    };
    // Notes the log length and request count before the press, then waits until both a new request
    // and its log line have appeared. It returns just the lines of this toggle, so the refused and
    // the broken report are judged apart.
    const auto toggle = [&] {
        const auto from = LoggedSince(Platform::LogLevel::Info).size();
        const int before = Count("karaoke/room/user/turnMicrophoneState");
        Live().OnRecordButton();
        EXPECT_TRUE(PollUntil([&] {
            Frame();
            return Count("karaoke/room/user/turnMicrophoneState") > before && !reports(from).empty();
        }));
        return reports(from);
    };
    // The back end refuses the report (the account never joined the room): a result, not an error.
    const auto refused = toggle();
    ASSERT_EQ(refused.size(), 1U);
    EXPECT_NE(refused.front().find("上报麦克风状态报错了 + 你不在这个房间里"), std::string::npos) << refused.front();

    // A broken answer carries no message of its own, and is logged all the same.
    httplib::Client client("127.0.0.1", sandbox->Port());
    ASSERT_TRUE(client.Post(
        "/sandbox/fault",
        nlohmann::json{{"path", "turnMicrophoneState"}, {"nth", 1}, {"action", "fail"}, {"status", 500}}.dump(),
        "application/json"));
    EXPECT_EQ(toggle().size(), 1U);
    EXPECT_TRUE(toasts->shown.empty()) << "no toast";
}

// The beauty settings screen in a window over a fake engine that notes the extension's
// properties, with the catalogue of the packed common package.
class LiveSettingScreenTest : public RoomScreenFixture {
protected:
    // Engine, extension and stored values must be in place before the base SetUp, because the
    // screen applies them as it loads. The stored 33 differs from the item's default of 70, so a
    // slider at 33 can only show the stored value.
    void SetUp() override {
        AddLiveLayouts(layouts);
        fakeEngine = channelHub.NewEngine();
        fakeEngine->LoadExtensionProvider("FaceBeautyExtension");
        beauty.UpdateRtcEngin(fakeEngine.get());
        preferences.SetString("beauty_Face_0", "33");
        preferences.SetString("beauty_filter", "warm");
        RoomScreenFixture::SetUp();
    }
    std::shared_ptr<BaseViewController> MakeScreen() override {
        DownloadTag(AssetsManager::Instance().CommonPackage(), "AssetsBundles");
        return std::make_shared<LiveSettingViewController>(
            [this] { ++previews; }, std::make_shared<LiveSettingPresenter>(&AssetsManager::Instance().CommonPackage()));
    }
    // The coroutine writes into locals of this function by reference, so the function polls until
    // it has finished. The optional keeps "still running" (empty) apart from "failed" (false).
    void DownloadTag(Package& package, const std::string& tag) {
        auto operation = package.DownloadAsync(tag);
        std::optional<bool> succeeded;
        Lifetime task;
        task.Start([&]() -> Task<> { succeeded = co_await operation->RunAsync(); });
        ASSERT_TRUE(PollUntil([&] { return succeeded.has_value(); }));
        ASSERT_TRUE(*succeeded);
    }
    LiveSettingViewController& Settings() { return static_cast<LiveSettingViewController&>(*screen); }
    // The last value the extension got for a face item, or "" when none.
    std::string LastFace(int type) {
        // The comma at the end keeps type 1 from also matching type 10.
        const std::string prefix = R"(SetExtensionProperty htSetBeauty {"type":)" + std::to_string(type) + ",";
        std::string last;
        for (const auto& call : fakeEngine->VideoCalls()) {
            if (call.starts_with(prefix)) {
                last = call;
            }
        }
        return last;
    }
    // Compares the whole recorded line, including the result after the equals sign, so a call that
    // returned something else does not count.
    bool Sent(const std::string& call) {
        const auto& calls = fakeEngine->VideoCalls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    // beauty keeps the address of preferences, so preferences is declared first and destroyed
    // after it.
    Platform::Preferences preferences;
    LivebroadcastBeautyManager beauty{&preferences};
    FakeChannelHub channelHub;
    std::unique_ptr<FakeChannelEngine> fakeEngine;
    int previews = 0;
};

TEST_F(LiveSettingScreenTest, TheStoredValuesAndTheStoredFilterApplyAsTheScreenLoads) {
    EXPECT_EQ(previews, 1) << "the preview join starts from the constructor";
    Frames(0.2);
    EXPECT_TRUE(Sent(R"(SetExtensionProperty htSetFilter {"type":0,"name":"warm"} = 0)"))
        << "the stored filter is in the picture before its tab is opened";
    ASSERT_NE(Settings().ArgumentSlider(), nullptr);
    EXPECT_EQ(Settings().ArgumentSlider()->Value(), 33) << "the first face item, at its stored value";
    EXPECT_EQ(Settings().ArgumentSlider()->Label(), "33%");

    Settings().SwitchButton(BeautyType::Reshape, false);
    Frames(0.2);
    EXPECT_EQ(Settings().ArgumentSlider()->LowValue(), 0) << "an item without a range gets 0 to 100";
    EXPECT_EQ(Settings().ArgumentSlider()->HighValue(), 100);
    EXPECT_EQ(Settings().ArgumentSlider()->Value(), 60) << "eye enlarging's default";
    // SetUp stored nothing for this item, so the key exists only because selecting it wrote the
    // default. Keys join the tab's name and the item's type: Reshape and 10.
    EXPECT_EQ(preferences.GetString("beauty_Reshape_10"), "60") << "a selection stores its value again";

    Settings().SwitchButton(BeautyType::Filter, false);
    Frames(0.2);
    const auto& chosen = Settings().Adapter()->choiceItem;
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->imageData.name.value_or(""), "warm") << "the stored filter's cell is selected";
}

TEST_F(LiveSettingScreenTest, AResetShowsZeroAndLeavesEveryItemAtItsDefault) {
    Frames(0.2);
    Settings().ArgumentSlider()->SetValue(45);  // as a finger would
    EXPECT_EQ(preferences.GetString("beauty_Face_0"), "45");
    Settings().Reset();
    // The slider shows 0 while the engine gets the defaults, 70 and 80 below, so display and
    // picture differ on purpose after a reset.
    EXPECT_EQ(Settings().ArgumentSlider()->Value(), 0);
    EXPECT_EQ(Settings().ArgumentSlider()->Label(), "0%");
    // Had the slider's move to 0 been handled like a finger's, the key would exist again with that
    // value.
    EXPECT_FALSE(preferences.HasKey("beauty_Face_0")) << "the reset's slider write is no user change";
    EXPECT_EQ(LastFace(0), R"(SetExtensionProperty htSetBeauty {"type":0,"value":70} = 0)");
    EXPECT_EQ(LastFace(1), R"(SetExtensionProperty htSetBeauty {"type":1,"value":80} = 0)");
    EXPECT_TRUE(Sent(R"(SetExtensionProperty htSetFilter {"type":0,"name":""} = 0)"));
    // The fallback is what an absent key would return, so this also checks that the filter's key
    // is still stored, unlike the face item's.
    EXPECT_EQ(preferences.GetString("beauty_filter", "unset"), "");
}

}  // namespace
}  // namespace Ulvane::Testing
