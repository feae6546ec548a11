/*
 * Checks the live video from the stored beauty values to the picture on screen. Most manager tests
 * use a fake channel hub, whose engines note video calls as text with their results, and screen
 * factories that write to a log, so both calls and order can be compared. A second engine in the
 * same hub plays the room's owner where a viewer needs someone to watch. One test runs the real
 * ChannelEngine with its camera, and the picture tests scale frames for an element in a small
 * panel; both poll in real time while pumping the scheduler.
 */
#include "live/LiveVideoPicture.h"
#include "live/LivebroadcastBeautyManager.h"
#include "live/LivebroadcastVideoManager.h"
#include "room/core/ManagersFixture.h"
#include "room/core/RoomInfoManager.h"

#include "foundation/BaseException.h"

#include "platform/base/MainScheduler.h"
#include "platform/channel/ChannelEngine.h"
#include "platform/engine/Preferences.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/VideoFrame.h"
#include "platform/render/Image.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/Panel.h"
#include "support/FakeChannel.h"
#include "support/LogGuard.h"
#include "ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Ulvane::Testing {
namespace {

// The whole text has to match, arguments and result included, so a call that returned anything but
// 0 is not found by a text ending in "= 0". It tells nothing about order or number of calls.
bool Has(const std::vector<std::string>& calls, std::string_view call) {
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& made) { return made == call; });
}

TEST(LivebroadcastBeautyManagerTest, StoredValuesWinOverDefaultsAndEveryKindHasItsOwn) {
    Platform::Preferences preferences;
    LivebroadcastBeautyManager beauty(&preferences);
    struct Case {
        BeautyType kind;
        int type;
        const char* value;
    };
    // Nothing is stored yet, so the values come from the defaults, picked by kind and type
    // together. They are handed out as text, also where they are numbers.
    for (const auto& test : std::vector<Case>{{BeautyType::Face, 0, "70"},
                                              {BeautyType::Face, 5, "70"},
                                              {BeautyType::Face, 1, "80"},
                                              {BeautyType::Face, 2, "10"},
                                              {BeautyType::Face, 3, "5"},
                                              {BeautyType::Face, 4, "0"},
                                              {BeautyType::Face, 6, "0"},
                                              {BeautyType::Reshape, 10, "60"},
                                              {BeautyType::Reshape, 11, "0"},
                                              {BeautyType::Reshape, 20, "30"},
                                              {BeautyType::Reshape, 21, "50"},
                                              {BeautyType::Reshape, 25, "50"},
                                              {BeautyType::Reshape, 31, "40"},
                                              {BeautyType::Filter, 0, ""}}) {
        EXPECT_EQ(beauty.GetBeautyArgument(test.kind, test.type), test.value)
            << BeautyTypeName(test.kind) << " " << test.type;
    }
    // Written straight to the preferences after the same value was read as 70. The next read has
    // to find it, so the manager must not keep the values it has read.
    preferences.SetString("beauty_Face_0", "0");
    EXPECT_EQ(beauty.GetBeautyArgument(BeautyType::Face, 0), "0") << "a stored 0 is a choice";
    EXPECT_EQ(LivebroadcastBeautyManager::Key(BeautyType::Reshape, 21), "beauty_Reshape_21");
    // No call registered the manager; constructing it was enough.
    EXPECT_EQ(LivebroadcastBeautyManager::Instance(), &beauty);
}

TEST(LivebroadcastBeautyManagerTest, ValuesReachTheExtensionAsPropertiesAndAreStored) {
    Platform::Preferences preferences;
    LivebroadcastBeautyManager beauty(&preferences);
    FakeChannelHub hub;
    auto engine = hub.NewEngine();
    engine->LoadExtensionProvider("FaceBeautyExtension");
    beauty.UpdateRtcEngin(engine.get());

    beauty.EnableHtEffect();
    // Face goes out as htSetBeauty and is stored under beauty_Face_0. Reshape goes out as
    // htSetReshape and is stored under beauty_Reshape_21. A Filter passed this way also goes out
    // as htSetBeauty, but leaves no key behind.
    beauty.UpdateBeautyArgument(BeautyType::Face, {.bigtype = 1, .type = 0}, 55);
    beauty.UpdateBeautyArgument(BeautyType::Reshape, {.bigtype = 2, .type = 21}, 40);
    beauty.UpdateBeautyArgument(BeautyType::Filter, {.bigtype = 3, .type = 1}, 9);
    beauty.HtSetFilter({.bigtype = 3, .type = 0, .name = "warm"});
    beauty.HtSetFilter({.bigtype = 3, .type = 0, .name = "no such filter"});
    beauty.ClearHtEffect();

    const auto& calls = engine->VideoCalls();
    EXPECT_TRUE(Has(calls, "EnableExtension FaceBeauty BeautyEffect true = 0"));
    EXPECT_TRUE(Has(calls, R"(SetExtensionProperty htSetRenderEnable {"enable":true} = 0)"));
    EXPECT_TRUE(Has(calls, "StartPreview = 0"));
    EXPECT_TRUE(Has(calls, R"(SetExtensionProperty htSetBeauty {"type":0,"value":55} = 0)"));
    EXPECT_TRUE(Has(calls, R"(SetExtensionProperty htSetReshape {"type":21,"value":40} = 0)"));
    EXPECT_TRUE(Has(calls, R"(SetExtensionProperty htSetBeauty {"type":1,"value":9} = 0)"));
    EXPECT_TRUE(Has(calls, R"(SetExtensionProperty htSetFilter {"type":0,"name":"warm"} = 0)"));
    // The property text is compared letter for letter, so its key has to stay spelled the way the
    // manager sends it.
    EXPECT_TRUE(Has(calls, R"(SetExtensionProperty htReleaseBufferRenderer {"enbale":false} = 0)"));

    EXPECT_EQ(preferences.GetString("beauty_Face_0"), "55");
    EXPECT_EQ(preferences.GetString("beauty_Reshape_21"), "40");
    EXPECT_FALSE(preferences.HasKey("beauty_Filter_1")) << "other kinds are applied, not stored";
    EXPECT_EQ(beauty.GetBeautyFilterArgument(), "warm") << "a refused filter leaves the stored one";
}

// A live main screen that only notes what the video engine asked of it.
class FakeMainScreen final : public ILiveMainScreen {
public:
    // The log belongs to the fixture and is held by reference, so it has to outlive the screen.
    explicit FakeMainScreen(std::vector<std::string>& log) : _log(log) {}
    // Either pointer being null counts as taking the player back.
    void SetMediaPlayer(Platform::IChannelEngine* engine, Platform::MediaPlayer* player) override {
        _log.push_back(engine != nullptr && player != nullptr ? "player handed over" : "player taken back");
    }
    void UpdatePlayerCount(int count) override { _log.push_back("count " + std::to_string(count)); }
    void ShowComboGift(std::shared_ptr<SendGiftData>, bool) override {}
    void ShowImageGift(std::shared_ptr<SendGiftData>, std::string,
                       std::function<void(LivebroadcastBubbleView&)>) override {
        _log.push_back("bubble shown");
    }
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> GetImageGiftViews() override { return {}; }
    void RemoveImageGiftView(LivebroadcastBubbleView&) override {}
    void OpenSendMessage(std::string) override {}
    // Any instance writes this text. The test that looks for it relies on its place in the log to
    // know which screen went.
    void DestroyWithChildren() override { _log.push_back("first screen destroyed"); }

private:
    std::vector<std::string>& _log;
};

class LivebroadcastVideoManagerTest : public ManagersFixture {
protected:
    std::uint32_t OwnerId = 0;

    // The token registered here has to be the one that Make's token function returns, or the hub
    // and the manager would not agree on the join. Account 7 serves as the audience.
    void SetUp() override {
        ManagersFixture::SetUp();
        OwnerId = static_cast<std::uint32_t>(accountId);  // the signed-in account owns the room
        hub.AddAccount(OwnerId, "live-token");
        hub.AddAccount(7, "live-token");
    }

    // `owner`: the room's owner, the signed-in account unless given.
    std::unique_ptr<LivebroadcastVideoManager> Make(std::uint32_t account, std::uint32_t owner = 0) {
        // 0 stands for "not given", because the signed-in account is known only after SetUp and
        // cannot be the default argument.
        owner = owner != 0 ? owner : OwnerId;
        auto engine = hub.NewEngine();
        // The pointer is taken before the engine is moved into the options. From then on the
        // manager owns the engine, so fake is good only while the manager keeps it.
        fake = engine.get();
        LivebroadcastVideoManager::Options options{
            .engine = std::move(engine),
            .token = [](std::string) -> Task<std::string> { co_return "live-token"; },
            .accountId = [account] { return account; },
            .beauty = &beauty,
        };
        // The manager calls this after Make has returned, so account and owner are captured by
        // value. The role callback gets the room before the screen is handed back. The room itself
        // is kept in rooms, because a reference to it has been given away; a second main screen
        // adds a second room, and rooms.back() is the latest.
        options.screens.mainScreen = [this, account, owner](std::function<void(RoomInfoManager&)> role) {
            log.push_back("main screen built");
            auto room = std::make_unique<RoomInfoManager>(
                *im, std::weak_ptr<RoomScene>(),
                GetRoomInfoResult{.id = RoomId,
                                  .scene = "Default",
                                  .channel = "live_101",
                                  .owner_id = static_cast<int>(owner),
                                  .room_type = 4,
                                  .owner_online = true,
                                  .is_owner = account == owner},
                RoomInfo{.scenes = {SceneInfo{.name = "Default", .max_visible_users = 6}}});
            role(*room);
            rooms.push_back(std::move(room));
            return std::make_shared<FakeMainScreen>(log);
        };
        // Asks for the preview at once, with no user involved. The shared int is only a non-null
        // object to stand for the screen.
        options.screens.settingScreen = [this](std::function<void()> preview) {
            log.push_back("settings screen built");
            preview();
            return std::make_shared<int>(0);
        };
        options.screens.show = [this](const std::shared_ptr<void>&) { log.push_back("shown"); };
        return std::make_unique<LivebroadcastVideoManager>(std::move(options));
    }

    // Moves the clock in thirtieths of a second and runs the scheduler after each step, so work
    // queued in one step can lead to more in the next. Run(1.0 / 30) makes exactly one step, and
    // Run(0.3) about nine.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            clock.Advance(1.0 / 30);
            Platform::MainScheduler::Instance().RunPending();
        }
    }

    FakeChannelHub hub;
    FakeChannelEngine* fake = nullptr;
    Platform::Preferences preferences;
    // Takes the address of preferences, so it is declared after it and destroyed before it.
    LivebroadcastBeautyManager beauty{&preferences};
    std::vector<std::string> log;
    std::vector<std::unique_ptr<RoomInfoManager>> rooms;
};

TEST_F(LivebroadcastVideoManagerTest, TheOwnerPreviewsWithBeautyThenGoesLiveWithTheCamera) {
    auto manager = Make(OwnerId);
    manager->SetUp();
    Run(0.2);
    // This refers to the engine's own list, so the StopPreview check further down also sees calls
    // made after this line.
    const auto& calls = fake->VideoCalls();
    EXPECT_TRUE(Has(calls, "LoadExtensionProvider FaceBeautyExtension = 0"));
    EXPECT_TRUE(Has(calls, "StartPreview = 0"));
    // The size is given lying down, 1280 by 580. The fixed portrait orientation checked below goes
    // with it, and the camera test further down gets an upright picture of 580 by 1280.
    EXPECT_TRUE(Has(calls, "SetVideoEncoderConfiguration 1280x580@15 910 = 0"));
    EXPECT_EQ(fake->ConnectionState(), Platform::ChannelConnectionState::Disconnected) << "the preview joins nothing";
    EXPECT_EQ(manager->LocalView().Source(), Platform::VideoSourceType::CameraPrimary);
    EXPECT_TRUE(manager->LocalView().Enabled());
    EXPECT_EQ(fake->EncoderConfiguration()->orientationMode, Platform::OrientationMode::FixedPortrait);
    EXPECT_NE(manager->SettingScreen(), nullptr);
    // A gift during the preview reaches no screen: the first main screen never loads its layout.
    manager->ShowImageGift(nullptr, "GUI_rose", {});
    EXPECT_FALSE(Has(log, "bubble shown"));
    EXPECT_TRUE(manager->GetImageGiftViewList().empty());

    // Cleared so that the first two entries belong to the change of screens and can be checked by
    // index.
    log.clear();
    manager->OpenLivebroadcastMainView();
    Run(0.2);
    EXPECT_TRUE(Has(calls, "StopPreview = 0"));
    // Stops the test before the log is read by index if too little was written.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "first screen destroyed") << "before the second is built";
    EXPECT_EQ(log[1], "main screen built");
    EXPECT_EQ(manager->SettingScreen(), nullptr);
    EXPECT_EQ(fake->ConnectionState(), Platform::ChannelConnectionState::Connected);
    EXPECT_TRUE(hub.PublishesCamera(OwnerId));
    EXPECT_NE(manager->MediaPlayer(), nullptr);
    EXPECT_TRUE(Has(log, "player handed over"));
    manager->ShowImageGift(nullptr, "GUI_rose", {});
    EXPECT_TRUE(Has(log, "bubble shown")) << "the shown main screen gets gifts";
}

TEST_F(LivebroadcastVideoManagerTest, TheAudienceWatchesTheOwnerAndGuestsPublishNoCamera) {
    // The owner, account 99, already broadcasting from another device.
    hub.AddAccount(99, "live-token");
    auto owner = hub.NewEngine();
    // This engine has no manager, so the test initialises it and joins by hand.
    owner->Initialise({.appId = "1400000001", .brokerUrl = "mqtt://127.0.0.1:1"});
    // The channel name is the one in the rooms that Make describes; sharing it is what lets the
    // viewer find this owner.
    owner->JoinChannel("live-token", "live_101", 99,
                       {.clientRole = Platform::ClientRole::Broadcaster, .publishCameraTrack = true});

    auto viewer = Make(7, 99);
    viewer->SetUp();
    // The viewer joins after the owner, so it has to pick up someone already in the channel and
    // not wait for an arrival.
    Run(0.3);
    EXPECT_TRUE(Has(log, "shown")) << "the audience's main screen shows at once";
    EXPECT_FALSE(fake->VideoEnabled());
    EXPECT_EQ(viewer->LocalView().Uid(), 99u) << "bound to the owner already present";
    EXPECT_EQ(viewer->LocalView().Source(), Platform::VideoSourceType::Remote);

    // A guest seat makes the viewer a broadcaster: sound, but never the camera.
    viewer->SwitchRole(1, true);
    EXPECT_TRUE(hub.PublishesMicrophone(7));
    EXPECT_FALSE(hub.PublishesCamera(7));
    // The flag decides only about the microphone: role 1 without it still publishes the media
    // player. Role 2 publishes neither, even with the flag set.
    viewer->SwitchRole(1, false);
    EXPECT_FALSE(hub.PublishesMicrophone(7));
    EXPECT_TRUE(hub.PublishesMediaPlayer(7));
    viewer->SwitchRole(2, true);
    EXPECT_FALSE(hub.PublishesMicrophone(7));
    EXPECT_FALSE(hub.PublishesMediaPlayer(7));

    // The owner leaves: the picture goes off.
    owner->LeaveChannel();
    // The owner's leaving reaches the viewer through the scheduler, so the picture goes off only
    // after it has run.
    Run(0.2);
    EXPECT_FALSE(viewer->LocalView().Enabled());
}

TEST_F(LivebroadcastVideoManagerTest, AFailedTokenRequestIsLoggedAndJoinsNothing) {
    auto engine = hub.NewEngine();
    // Kept because the engine is moved into the options just below, and its connection state is
    // checked at the end.
    auto* channel = engine.get();
    LivebroadcastVideoManager::Options options{
        .engine = std::move(engine),
        .token = [](std::string) -> Task<std::string> {
            // The co_return after the throw is never reached, but it makes the lambda a coroutine.
            // The exception therefore passes through the Task to whoever awaits it, instead of
            // leaving the call itself.
            throw BaseException("no token today");
            co_return "";
        },
        .accountId = [] { return 7u; },
        .beauty = &beauty,
    };
    // Account 7 is not the owner, 99, so the manager goes straight to the main screen and the
    // join. That is why no settings screen is supplied.
    options.screens.mainScreen = [this](std::function<void(RoomInfoManager&)> role) {
        auto room = std::make_unique<RoomInfoManager>(
            *im, std::weak_ptr<RoomScene>(),
            GetRoomInfoResult{.id = RoomId, .scene = "Default", .channel = "live_101", .owner_id = 99, .room_type = 4},
            RoomInfo{.scenes = {SceneInfo{.name = "Default", .max_visible_users = 6}}});
        role(*room);
        rooms.push_back(std::move(room));
        return std::make_shared<FakeMainScreen>(log);
    };
    LivebroadcastVideoManager manager(std::move(options));
    // Announced before SetUp, since the error is logged while the join is being tried.
    ExpectErrorLog("the join failed: no token today");
    manager.SetUp();
    Run(0.3);
    EXPECT_EQ(channel->ConnectionState(), Platform::ChannelConnectionState::Disconnected);
    EXPECT_EQ(manager.MediaPlayer(), nullptr);
}

TEST_F(LivebroadcastVideoManagerTest, TheReleaseHappensOnceAndTakesThePlayerBackFirst) {
    auto manager = Make(7, 99);
    manager->SetUp();
    Run(0.3);
    ASSERT_NE(manager->MediaPlayer(), nullptr);
    // The player was handed over before this, so the log now holds only what leaving causes.
    log.clear();
    manager->Leave();
    manager->Leave();
    EXPECT_EQ(manager->RtcEngine(), nullptr);
    EXPECT_EQ(manager->MediaPlayer(), nullptr);
    // Two calls to Leave give one hand-back: the second finds the engine already released.
    EXPECT_EQ(std::count(log.begin(), log.end(), "player taken back"), 1);
    manager->SwitchRole(1, true);  // nothing left to reach
    manager->MakeVideoView(1, "live_101");
}

// Counts the messages of one command.
class CountingCommand final : public RTCStreamCommand {
public:
    void DoCommand(const RTCStreamMessageInfo&, const Json&) override { ++count; }
    int count = 0;
};

TEST_F(LivebroadcastVideoManagerTest, TheChannelManagersStreamCommandsReachTheLiveRouter) {
    auto manager = Make(7, 99);
    manager->SetUp();
    Run(0.3);
    // SetUp made the manager the current live engine; the channel manager below finds it there.
    EXPECT_EQ(ILiveEngine::Current(), manager.get());
    hub.AddAccount(99, "live-token");
    auto owner = hub.NewEngine();
    owner->Initialise({.appId = "1400000001", .brokerUrl = "mqtt://127.0.0.1:1"});
    owner->JoinChannel("live-token", "live_101", 99, {.clientRole = Platform::ClientRole::Broadcaster});
    int stream = 0;
    // The owner needs a data stream of its own before it can send, and the number written to
    // stream names it in the sends below.
    ASSERT_EQ(owner->CreateDataStream(&stream, false, true), 0);

    auto command = std::make_shared<CountingCommand>();
    // Built for the room of the latest main screen. It is held by pointer so that the test can end
    // it before the manager.
    auto rtc = std::make_unique<RtcManager>(*rooms.back());
    auto& channel = *rtc;
    channel.SetMediaPlayer(manager->RtcEngine(), manager->MediaPlayer());
    channel.RegisterCommand("musicPlay", command);
    // The command field has to equal the name used in RegisterCommand, as that is how the message
    // finds its receiver.
    const std::string message = R"({"command":"musicPlay","data":{}})";
    owner->SendStreamMessage(stream, {reinterpret_cast<const std::uint8_t*>(message.data()), message.size()});
    Run(0.2);
    EXPECT_EQ(command->count, 1);
    // Removal takes the name and the very object. The same message sent again must then leave the
    // count at 1.
    channel.UnRegisterCommand("musicPlay", command.get());
    owner->SendStreamMessage(stream, {reinterpret_cast<const std::uint8_t*>(message.data()), message.size()});
    Run(0.2);
    EXPECT_EQ(command->count, 1);
    // The channel manager was given the engine and player of the live manager, so it goes first.
    rtc.reset();
    manager.reset();
    // The manager withdraws itself when destroyed, so no later test finds a pointer to it.
    EXPECT_EQ(ILiveEngine::Current(), nullptr);
}

TEST_F(LivebroadcastVideoManagerTest, TheOwnersPreviewShowsTheBeautifiedCameraInTheLiveElement) {
    // No token function is given, because this test stays in the preview, which joins nothing.
    LivebroadcastVideoManager::Options options{
        .engine = std::make_unique<Platform::ChannelEngine>(nullptr),
        .accountId = [this] { return OwnerId; },
        .beauty = &beauty,
    };
    options.screens.mainScreen = [this](std::function<void(RoomInfoManager&)> role) {
        auto room = std::make_unique<RoomInfoManager>(
            *im, std::weak_ptr<RoomScene>(),
            GetRoomInfoResult{.id = RoomId,
                              .scene = "Default",
                              .channel = "live_101",
                              .owner_id = static_cast<int>(OwnerId),
                              .room_type = 4,
                              .owner_online = true},
            RoomInfo{.scenes = {SceneInfo{.name = "Default", .max_visible_users = 6}}});
        role(*room);
        rooms.push_back(std::move(room));
        return std::make_shared<FakeMainScreen>(log);
    };
    options.screens.settingScreen = [](std::function<void()> preview) {
        preview();
        return std::make_shared<int>(0);
    };
    LivebroadcastVideoManager manager(std::move(options));
    auto element = Platform::Element::Create();
    // The element is set before SetUp, so it is in place when the preview starts.
    manager.SetLocalViewElement(element);
    manager.SetUp();
    // Sent while the preview is already starting, so the value also has to reach an extension in
    // use.
    beauty.UpdateBeautyArgument(BeautyType::Face, {.bigtype = 1, .type = 0}, 100);
    // The camera runs on its own thread in real time; the scheduler steps with the clock.
    ASSERT_TRUE(PollUntil([&] {
        Run(1.0 / 30);
        return manager.LocalPicture().Current() != nullptr;
    }));
    const auto pixels = manager.LocalPicture().Current()->Pixels();
    ASSERT_NE(pixels, nullptr);
    // The element is in no panel here, and the picture comes in the camera's own upright size.
    EXPECT_EQ(pixels->Width(), 580);
    EXPECT_EQ(pixels->Height(), 1280);

    manager.ShowLocalVideoView(false);
    Run(0.1);
    EXPECT_FALSE(manager.LocalView().Enabled());
}

// A camera's picture of one colour, 580 × 1280, with a white column at its horizontal centre.
std::shared_ptr<const Platform::VideoFrame> Picture(std::uint32_t colour) {
    auto frame = std::make_shared<Platform::VideoFrame>();
    frame->Resize(580, 1280);
    for (int y = 0; y < 1280; ++y) {
        for (int x = 0; x < 580; ++x) {
            // The white column covers x from 286 to 293, eight pixels around the middle of 580.
            // Pixels lie row by row, so the index is y times the width plus x.
            frame->pixels[static_cast<std::size_t>(y * 580 + x)] = x >= 286 && x < 294 ? 0xFFFFFFFFu : colour;
        }
    }
    return frame;
}

TEST(LiveVideoPictureTest, PicturesCoverTheElementAtItsPixelsAndOnlyTheLatestShows) {
    Platform::Panel panel(100, 200);
    auto element = Platform::Element::Create();
    element->SetStyleProperty("width", "100%");
    element->SetStyleProperty("height", "100%");
    panel.Root().Add(element);
    // Sizes in percent become real only with the layout, so the panel is updated before the
    // picture is given the element.
    panel.Update();
    LiveVideoPicture picture;
    // The element fills the panel of 100 by 200 units, so at two pixels per unit the picture has
    // to become 200 by 400.
    picture.SetPixelsPerUnit(2);
    picture.SetElement(element);
    // Reads row 200, half of the 400, at the middle column plus dx. There must be a current
    // picture. Covering 200 by 400 from 580 by 1280 takes the larger scale, 200 / 580 or about
    // 0.34, so the white column shrinks to about three pixels and a dx of -20 is well clear of it.
    const auto centre = [&](int dx = 0) {
        const auto pixels = picture.Current()->Pixels();
        return pixels->Pixels()[static_cast<std::size_t>(200 * pixels->Width() + pixels->Width() / 2 + dx)];
    };
    // Scaled pictures arrive through the scheduler, so each poll pumps it. The test for a current
    // picture comes first because centre would read through a null one.
    const auto shows = [&](std::uint32_t colour) {
        return PollUntil([&] {
            Platform::MainScheduler::Instance().RunPending();
            return picture.Current() && centre(-20) == colour;
        });
    };

    // The second arrives while the first is being scaled; the first never shows after it.
    picture.Show(Picture(0xFFFF0000u));
    picture.Show(Picture(0xFF00FF00u));
    ASSERT_TRUE(shows(0xFF00FF00u));
    const auto pixels = picture.Current()->Pixels();
    EXPECT_EQ(pixels->Width(), 200);
    EXPECT_EQ(pixels->Height(), 400);
    EXPECT_EQ(centre(), 0xFFFFFFFFu) << "the picture's centre stays at the element's centre";
    EXPECT_EQ(element->InlineStyle().backgroundImage, picture.Current()->Name());
    // Gives the first picture, if it were still on its way, a chance to arrive late and be caught
    // by the check below.
    for (int round = 0; round < 20; ++round) {
        Platform::MainScheduler::Instance().RunPending();
    }
    EXPECT_EQ(centre(-20), 0xFF00FF00u);

    // A stream of pictures reuses a few buffers instead of one per picture.
    std::set<const std::uint32_t*> buffers;
    // Each of the twelve pictures is awaited before the next, and its own colour, 0xFF000001 to
    // 0xFF00000C, proves that it is the one showing. The set collects the addresses of the pixel
    // data, so a reused buffer counts once.
    for (int n = 0; n < 12; ++n) {
        const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(n + 1);
        picture.Show(Picture(colour));
        ASSERT_TRUE(shows(colour));
        buffers.insert(picture.Current()->Pixels()->Pixels().data());
    }
    EXPECT_LE(buffers.size(), 3U);

    // Cleared while a picture is being scaled: it stays cleared.
    picture.Show(Picture(0xFF0000FFu));
    // Takes effect at once: the next line finds no picture although the scheduler has not run in
    // between.
    picture.Show(nullptr);
    EXPECT_EQ(picture.Current(), nullptr);
    // Expected to run out: for the whole half second no picture may turn up.
    EXPECT_FALSE(PollUntil(
        [&] {
            Platform::MainScheduler::Instance().RunPending();
            return picture.Current() != nullptr;
        },
        0.5));
}

TEST(LivebroadcastCanvasTest, ANarrowScreenMatchesTheHeight) {
    // 1080 / 2400 is 0.45 and gives 1, the height; 1080 / 1920 is 0.5625 and gives 0. The limit
    // lies somewhere between the two and is not fixed here.
    EXPECT_EQ(LivebroadcastVideoManager::CanvasMatch(1080, 2400), 1);
    EXPECT_EQ(LivebroadcastVideoManager::CanvasMatch(1080, 1920), 0);
}

}  // namespace
}  // namespace Ulvane::Testing
