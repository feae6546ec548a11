/*
 * Exercises the live room scene inside an engine whose clock is moved by hand and whose video
 * engines come from a fake hub. The fixture resets process-wide state, adds the behaviour to a new
 * object, and steps frames with Run when work needs time. The canvas load fails here, so the gift
 * and screenshot checks follow the paths where callbacks must still fire. The singletons outlive a
 * test, so teardown has to clear them again.
 */
#include "live/Livebroadcast.h"

#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "stage3d/SendGiftData.h"
#include "stage3d/gift/GiftScenes.h"
#include "stage3d/overlay/LivebroadcastBubbleView.h"
#include "support/FakeChannel.h"
#include "support/LogGuard.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

class LivebroadcastTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::MainScheduler::Instance().Reset();
        Platform::Clock::Install(&clock);
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{});
        Window::ResetProcessState();
        // Installed before the behaviour is added, so the scene can build its video manager from
        // the fake hub. The callback captures this fixture, which is why TearDown replaces it.
        Livebroadcast::SetVideoOptions([this] {
            LivebroadcastVideoManager::Options options;
            options.engine = hub.NewEngine();
            options.accountId = [] { return 7u; };
            return options;
        });
        // The live canvas is not in this test's packages: its load fails and says so.
        Testing::ExpectErrorLog("The live canvas did not load");
        scene = &engine->CreateObject("Livebroadcast").AddBehaviour<Livebroadcast>();
        Run(0.2);
    }
    // The scene goes first and gets a few frames for its destruction while engine and clock still
    // exist; the clock is uninstalled only after the engine is gone.
    void TearDown() override {
        if (scene != nullptr) {
            scene->Object().Destroy();
            Run(0.1);
        }
        Livebroadcast::SetVideoOptions({});
        engine.reset();
        Window::ResetProcessState();
        Platform::Clock::Install(nullptr);
        Platform::MainScheduler::Instance().Reset();
    }
    void Run(double seconds) {
        const double end = clock.Now() + seconds;
        // The small tolerance absorbs rounding in the summed steps: Run(0.1) gives three frames of
        // 1/30 s, not a fourth because the sum fell a hair short.
        while (clock.Now() + 1e-9 < end) {
            clock.Advance(1.0 / 30);
            engine->Frame();
        }
    }

    Platform::ManualClock clock{0};
    Testing::FakeChannelHub hub;
    std::unique_ptr<Platform::Engine> engine;
    Livebroadcast* scene = nullptr;
};

TEST_F(LivebroadcastTest, TheSceneHoldsTheRoomsCachesAndIsGoneWithItsObject) {
    EXPECT_EQ(Livebroadcast::Instance(), scene);
    EXPECT_EQ(IStageScene::Live(), scene);
    EXPECT_EQ(scene->RoomType(), 4);
    ASSERT_NE(scene->VideoManager(), nullptr);
    EXPECT_EQ(LivebroadcastBeautyManager::Instance(), &scene->BeautyManager());

    const List<std::shared_ptr<SongItem>> first{std::make_shared<SongItem>()};
    const List<std::shared_ptr<SongItem>> second{std::make_shared<SongItem>(), std::make_shared<SongItem>()};
    scene->SaveSongList(3, first);
    scene->SaveSongList(3, second);
    EXPECT_EQ(scene->GetSongList(3), second);
    EXPECT_TRUE(scene->GetSongList(4).empty());
    EXPECT_TRUE(scene->GetSongList(4).empty());
    // Both results are empty, yet they compare unequal, so List equality goes by identity and each
    // call hands out a new list.
    EXPECT_NE(scene->GetSongList(4), scene->GetSongList(4)) << "a tab never saved is not stored";

    scene->UpdateUserSeat(1, std::make_shared<ChatSeat>());
    auto replacement = std::make_shared<ChatSeat>();
    scene->UpdateUserSeat(1, replacement);
    EXPECT_EQ(scene->UserSeats().size(), 1u);
    EXPECT_EQ(scene->UserSeats().at(1), replacement);

    const auto weak = scene->Self();
    EXPECT_FALSE(weak.expired());
    scene->Object().Destroy();
    // Cleared by hand so that TearDown does not destroy the object a second time.
    scene = nullptr;
    Run(0.1);
    EXPECT_EQ(Livebroadcast::Instance(), nullptr);
    EXPECT_EQ(IStageScene::Live(), nullptr);
    EXPECT_TRUE(weak.expired());
}

TEST_F(LivebroadcastTest, GiftsWithoutTheCanvasEndAtOnceAndLeaveThePictureShown) {
    ASSERT_EQ(scene->GetRoomObject3D(), nullptr);
    int movies = 0;
    scene->PlaySvga(false, "rose", [&] { ++movies; });
    scene->PlaySvga(true, "rose", [&] { ++movies; });
    EXPECT_EQ(movies, 2);

    bool opened = false;
    // Hidden first, so that finding the view shown later proves the failed animation brought it
    // back.
    scene->ShowLocalVideoView(false);
    scene->PlayCAnim(21, 5, [&](Platform::SceneObject&) { opened = true; });
    Run(0.5);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(scene->VideoManager()->LocalViewShown());

    // The gift queue's 3D scene ends at once instead of waiting out its time limit.
    GiftScenes scenes(true);
    Gift3DData gift{.id = 21, .animation_type = 1, .UnityAnimationConfig = Gift3DDataAnimationUnity{}};
    int scenesEnded = 0;
    scenes.TriggerGiftAction(std::make_shared<SendGiftData>(GiftSendCmdData{}, gift), [&] { ++scenesEnded; });
    EXPECT_EQ(scenesEnded, 1);
    EXPECT_TRUE(scene->VideoManager()->LocalViewShown());
    // Running past the time limit shows that the timeout does not call the end callback a second
    // time.
    Run(GiftScenes::SceneLimitSeconds + 1);
    EXPECT_EQ(scenesEnded, 1);

    int shots = 0;
    scene->GetScreenShot([&](std::vector<std::uint8_t> png) {
        EXPECT_TRUE(png.empty());
        ++shots;
    });
    EXPECT_EQ(shots, 1);
}

TEST_F(LivebroadcastTest, WithNoShownMainScreenThereAreNoBubbles) {
    EXPECT_TRUE(scene->GetImageGiftViewList().empty());
    // There is no expectation here: the call passes by returning normally.
    scene->ShowComboGiftButton(std::make_shared<SendGiftData>(GiftSendCmdData{}), true);  // reaches nobody
}

}  // namespace
}  // namespace Ulvane
