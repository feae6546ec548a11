/*
 * Drives the room's presenter through entering, joining, leaving, being sent out and sharing, over
 * the sandbox back end and in-process messaging and channel hubs. A test builds the presenter with
 * Make, lets the manual clock run with Run or RunUntil, and then judges by the requests that
 * arrived, the closes the host counted and the events observed. The bridge transport, the
 * screenshot taker and the data path are process-wide, so the fixture sets or clears them around
 * each test.
 */
#include "RoomFixture.h"
#include "room/screens/KaraokePresenter.h"

#include "foundation/FileManager.h"
#include "host/Bridge.h"
#include "host/ClosingHost.h"
#include "host/FakeBridge.h"
#include "room/core/IMServerCommand.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace Ulvane::Testing {
namespace {

using ::testing::ElementsAre;

class KaraokePresenterTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        Bridge::Instance().SetTransport(host);
        FileManager::SetPersistentDataPath((folder.Path() / "data").string());
    }
    void TearDown() override {
        // The presenter goes first, while the transport and the base fixture's objects it works
        // with are still there.
        presenter.reset();
        KaraokePresenter::SetScreenShotTaker(nullptr);
        // A fresh transport takes the place of this test's host, which would otherwise stay
        // installed in the process-wide bridge.
        Bridge::Instance().SetTransport(std::make_shared<FakeBridge>());
        FileManager::SetPersistentDataPath("");
        RoomFixture::TearDown();
    }

    KaraokePresenter& Make(GetRoomInfoResult room) {
        presenter = std::make_shared<KaraokePresenter>(Options(std::move(room)));
        // Called for its effect: it moves the arrivals so far into `seen`, which the next line
        // empties. Without it the signature request made by Options would turn up in the first
        // Paths() of the test.
        Paths();
        seen.clear();  // the test's own look-up of the signature
        return *presenter;
    }
    int Count(const std::string& path) {
        // Paths() returns a new vector on each call, so begin and end have to come from one kept
        // copy.
        const auto paths = Paths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
    // A server command of the room's group, as the messaging service delivers it.
    void PushToRoom(const std::string& command, const std::string& data) {
        // The data goes in as raw JSON, not as a quoted string, so callers pass a complete object
        // such as {"message":"..."}. The command is not escaped.
        const auto envelope = R"({"command":")" + command + R"(","recv_id":0,"data":)" + data + "}";
        auto& router = presenter->GetKaraokeManagers().GetImManager().CommandManager();
        // The group is set by hand so that a command can be delivered without a messaging login
        // first.
        router.SetGroupId(Group);
        ASSERT_TRUE(router.ProcessSystemReport({.groupId = Group, .data = envelope}));
    }

    std::shared_ptr<ClosingHost> host = std::make_shared<ClosingHost>();
    std::shared_ptr<KaraokePresenter> presenter;
    Observer observer;
};

TEST_F(KaraokePresenterTest, TheBundleMakesEachManagerOnceFromTheOnesBeforeIt) {
    auto& managers = Make(Room()).GetKaraokeManagers();
    EXPECT_EQ(managers.GetRoomInfoManager().RoomId(), RoomId);
    EXPECT_NE(managers.GetRtcManager().RtcEngine(), nullptr);
    EXPECT_NE(managers.GetRtcManager().CommandManager(), nullptr);  // set up with the bundle
    ASSERT_NE(managers.GetCharacterManager(), nullptr);
    EXPECT_EQ(managers.Scene().lock(), scene);
    // The seats and songs work over the bundle's own room and channel.
    EXPECT_FALSE(managers.GetChatManager().IsChattingUser());
    EXPECT_FALSE(managers.GetSongManager().IsCurrentSing());

    // The first presenter is still alive here, so differing addresses prove that the two bundles
    // share neither manager.
    KaraokePresenter second(Options(Room()));
    EXPECT_NE(&second.GetKaraokeManagers().GetImManager(), &managers.GetImManager());
    EXPECT_NE(&second.GetKaraokeManagers().GetChatManager(), &managers.GetChatManager());
}

TEST_F(KaraokePresenterTest, EnteringLogsInReportsTheLoginThenLoadsTheAvatarsAndJoinsTheChannel) {
    auto& room = Make(Room());
    EXPECT_EQ(room.RoomName.Value(), "星光歌厅");
    bool avatars = false;
    // The callback runs once the messaging login has succeeded; the avatars are loaded from inside
    // it, as the order of the requests below requires.
    room.InitImManager([&] {
        room.InitUserCharacter();
        avatars = true;
    });
    ASSERT_TRUE(RunUntil([&] { return avatars; }));
    EXPECT_EQ(room.GetKaraokeManagers().GetImManager().GroupId(), Group);
    // Written by RecordingCharacters: one update of the user's own avatar, then one of the visible
    // avatars with the refresh flag set.
    EXPECT_THAT(log, ElementsAre("character", "visible characters, redrawn"));

    bool joined = false;
    room.JoinRoomEvent.Observe(&observer, [&](Observer&) { joined = true; });
    room.JoinRoom();
    ASSERT_TRUE(RunUntil([&] { return joined; }));
    EXPECT_TRUE(channels.PublishesMicrophone(static_cast<std::uint32_t>(accountId)));  // the owner broadcasts
    EXPECT_FALSE(room.ShowLoadingEvent.Value());
    // An exact list, so a repeated or additional request fails the test as much as a missing one.
    EXPECT_THAT(Paths(), ElementsAre("karaoke/user/login", "karaoke/room/user/list", "karaoke/room/join/im/success",
                                     "karaoke/room/token/create"));
    EXPECT_EQ(Bodies("karaoke/room/join/im/success"), std::vector<std::string>{R"({"room_id":101})"});
}

TEST_F(KaraokePresenterTest, AFailedMessagingLoginLoadsNoAvatarsAndReportsNothing) {
    auto& room = Make(Room());
    // Has to follow Make, which admits the right signature. After this the hub expects another
    // one, and the signature handed out by the sandbox is turned down.
    hub.AddAccount(std::to_string(accountId), "another signature");
    Testing::ExpectErrorLog("messaging login failed");
    bool avatars = false;
    room.InitImManager([&] { avatars = true; });
    RunUntil([&] { return Count("karaoke/user/login") == 1; });
    // Two more seconds on the clock give a wrong callback or report time to appear before their
    // absence is checked.
    Run(2);
    EXPECT_FALSE(avatars);
    EXPECT_EQ(Count("karaoke/room/join/im/success"), 0);
}

TEST_F(KaraokePresenterTest, AnAdministratorEntersWithTheMicrophoneOff) {
    // Owner 2 instead of the default 0, which would make the signed-in account the owner, who
    // enters broadcasting.
    auto description = Room(2);
    description.is_admin = true;
    auto& room = Make(description);
    EXPECT_FALSE(room.GetKaraokeManagers().GetSongManager().RecordEnable);
    bool joined = false;
    room.JoinRoomEvent.Observe(&observer, [&](Observer&) { joined = true; });
    room.JoinRoom();
    ASSERT_TRUE(RunUntil([&] { return joined; }));
    EXPECT_FALSE(channels.PublishesMicrophone(static_cast<std::uint32_t>(accountId)));
}

TEST_F(KaraokePresenterTest, LeavingSendsOneLeaveRequestAndClosesOnceHoweverOftenItIsAsked) {
    auto& room = Make(Room());
    // Two calls in a row cover a leave that is still under way; the third one, after the close,
    // covers a leave that is finished.
    room.LeaveRoom();
    room.LeaveRoom();
    ASSERT_TRUE(RunUntil([&] { return host->Closes() > 0; }));
    Run(1);
    room.LeaveRoom();
    Run(1);
    EXPECT_EQ(Count("karaoke/room/leave"), 1);
    EXPECT_EQ(host->Closes(), 1);
    EXPECT_EQ(Bodies("karaoke/room/leave"), std::vector<std::string>{R"({"room_id":101})"});
    EXPECT_FALSE(room.ShowLoadingEvent.Value());
}

TEST_F(KaraokePresenterTest, AForcedLeaveLeavesOnceWhetherTheUserConfirmsOrTheTimerEnds) {
    for (const bool confirms : {false, true}) {
        SCOPED_TRACE(confirms ? "confirmed" : "timed out");
        presenter.reset();
        seen.clear();
        // The host keeps counting across both rounds, so each compares with its own start: the
        // first goes from 0 to 1, the second from 1 to 2.
        const int closes = host->Closes();
        auto& room = Make(Room(2));
        PushToRoom(std::string(IMServerCommand::RoomForceLeave), R"({"message":"房主已关闭房间"})");
        Run(1);
        if (confirms) {
            room.LeaveRoom();  // what the alert's "确定" does
            ASSERT_TRUE(RunUntil([&] { return host->Closes() == closes + 1; }));
        } else {
            EXPECT_EQ(Count("karaoke/room/leave"), 0);  // not before the timer
        }
        // The full delay passes in the confirmed round as well, to show that the timer does not
        // leave a second time after the user already has.
        Run(KaraokePresenter::ForceLeaveSeconds);
        ASSERT_TRUE(RunUntil([&] { return host->Closes() == closes + 1; }));
        Run(1);
        EXPECT_EQ(Count("karaoke/room/leave"), 1);
        EXPECT_EQ(host->Closes(), closes + 1);
    }
}

TEST_F(KaraokePresenterTest, AShareOffersTheScreenshotOnlyWhenItWasWritten) {
    // Hands over four bytes at once, which is the file size checked below.
    KaraokePresenter::SetScreenShotTaker(
        [](std::function<void(std::vector<std::uint8_t>)> done) { done({0x89, 'P', 'N', 'G'}); });
    auto& room = Make(Room());
    int shares = 0;
    room.ShareDataEvent.Observe(&observer, [&](Observer&) { ++shares; });
    room.GetShareData();
    ASSERT_TRUE(RunUntil([&] { return shares == 1; }));
    ASSERT_TRUE(room.ShareData);
    EXPECT_FALSE(room.ShareData->url.empty());
    const auto path = FileManager::GetPath(Dir::ImageCache, KaraokePresenter::ScreenShotName);
    EXPECT_EQ(room.LocalImagePath, path);
    EXPECT_EQ(std::filesystem::file_size(path), 4U);
    EXPECT_FALSE(room.ShowLoadingEvent.Value());

    // A folder in the file's place: nothing can be written there.
    std::filesystem::remove(path);
    // The inner folder keeps the outer one from being empty, so a plain remove of the path fails
    // as well.
    std::filesystem::create_directories(std::filesystem::path(path) / "taken");
    // Cleared so that a path found at the end could only come from the second share.
    room.LocalImagePath.reset();
    Testing::ExpectErrorLog("could not be written");
    room.GetShareData();
    // Waits for the request rather than the event, because the event is what must not come. The
    // count of 2 includes the first share.
    ASSERT_TRUE(RunUntil([&] { return Count("karaoke/room/share") == 2; }));
    Run(1);
    EXPECT_EQ(shares, 1);
    EXPECT_FALSE(room.LocalImagePath);
    EXPECT_FALSE(room.ShowLoadingEvent.Value());
}

}  // namespace
}  // namespace Ulvane::Testing
