#include "room/screens/Karaoke.h"

#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "ui/BaseViewController.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

// A main screen that only says which it is.
class NamedScreen final : public BaseViewController, public RoomMainScreen {
public:
    explicit NamedScreen(std::string name) : name(std::move(name)) { SetContentView(std::make_shared<View>()); }
    void ShowKeyBoard(std::string userInfo) override { keyboards.push_back(std::move(userInfo)); }
    void ShowComboGift(std::optional<ComboGiftOffer>, bool) override {}
    void ShowImageGift(std::shared_ptr<SendGiftData>, std::string,
                       std::function<void(LivebroadcastBubbleView&)>) override {}
    void RemoveImageGiftView(LivebroadcastBubbleView&) override {}
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> GetImageGiftViews() const override { return {}; }
    void ShowRcVideo(bool, std::string, bool) override {}

    std::string name;
    std::vector<std::string> keyboards;
};

class KaraokeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scheduler and clock are process-wide, so they are put into a known state before the
        // engine is built on them.
        Platform::MainScheduler::Instance().Reset();
        Platform::Clock::Install(&clock);
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{});
        Window::ResetProcessState();
        Window::SetScreen({.pixelWidth = 720, .pixelHeight = 1560, .dpi = 320});
        engine->GetResources().Register("PanelSettings", R"({"referenceDpi": 160})");
        // Two steps: the outer call fixes the kind, the inner one gets the background index when a
        // screen is opened. maker("chat") called with 3 makes a screen named "chat 3". Each one is
        // kept in made, so a test can count them.
        const auto maker = [this](std::string kind) {
            return [this, kind](int bgindex) {
                auto screen = std::make_shared<NamedScreen>(kind + " " + std::to_string(bgindex));
                made.push_back(screen);
                return Karaoke::MainScreen{.controller = screen, .forwarding = screen};
            };
        };
        Karaoke::SetMainScreenMakers(maker("karaoke"), maker("chat"));
        karaoke = std::make_unique<Karaoke>();
    }
    void TearDown() override {
        // The scene goes first, while the engine and window state it uses still exist. The makers
        // capture this fixture and the clock is its member, so both are taken out of the global
        // state before the fixture dies.
        karaoke.reset();
        Karaoke::SetMainScreenMakers({}, {});
        made.clear();
        engine.reset();
        Window::ResetProcessState();
        Window::SetScreen({});
        Platform::Clock::Install(nullptr);
        Platform::MainScheduler::Instance().Reset();
    }
    // Steps at 30 frames a second. The small tolerance keeps rounding from adding a frame when the
    // sum of the steps falls just short of the end.
    void Run(double seconds) {
        const double end = clock.Now() + seconds;
        while (clock.Now() + 1e-9 < end) {
            clock.Advance(1.0 / 30);
            engine->Frame();
        }
    }
    // Gives an empty string when there is no window or when its root is some other controller.
    std::string Shown() const {
        const auto* window = karaoke->KaraokeWindow();
        const auto screen = window ? std::dynamic_pointer_cast<NamedScreen>(window->RootViewController()) : nullptr;
        return screen ? screen->name : "";
    }

    Platform::ManualClock clock{0};
    std::unique_ptr<Platform::Engine> engine;
    std::vector<std::shared_ptr<NamedScreen>> made;
    std::unique_ptr<Karaoke> karaoke;
};

TEST_F(KaraokeWindowTest, TheIntroOpensTheScreenOfTheRoomsModeOnce) {
    // The record said chat mode 1; opening the 3D screen keeps it, since room updates send it.
    karaoke->SetCurrentChatMode(1);
    karaoke->IntroEnded(false, 0);
    // The second call must not build another screen, which the count of made proves.
    karaoke->IntroEnded(false, 0);
    EXPECT_EQ(Shown(), "karaoke 0");
    EXPECT_EQ(made.size(), 1U);
    EXPECT_EQ(karaoke->CurrentChatMode(), 1);
    EXPECT_EQ(karaoke->KaraokeWindow()->SortingOrder(), 0);

    // The text is passed through the forwarding target to the open screen, trailing space
    // included.
    karaoke->OpenSendMessage("@小雨 ");
    EXPECT_EQ(made[0]->keyboards, std::vector<std::string>{"@小雨 "});
}

TEST_F(KaraokeWindowTest, AChatModeSwitchClosesTheScreenAndOpensTheOtherHalfASecondLater) {
    karaoke->CreateKaraokeView();
    Run(0.1);
    karaoke->ChangeChatMode(1, 3);
    // Checks at 0.1 and 0.4 seconds after the switch find no window, and the one at 0.6 finds the
    // new screen, which brackets the half second.
    Run(0.1);
    EXPECT_EQ(karaoke->KaraokeWindow(), nullptr);
    Run(0.3);
    EXPECT_EQ(karaoke->KaraokeWindow(), nullptr);
    Run(0.2);
    EXPECT_EQ(Shown(), "chat 3");
    EXPECT_EQ(karaoke->CurrentChatMode(), 1);
    // A screen opened by a switch lies at order 1, while the intro opens its screen at 0.
    EXPECT_EQ(karaoke->KaraokeWindow()->SortingOrder(), 1);
    // Without a window the switch back opens at once.
    Karaoke fresh;
    fresh.ChangeChatMode(0, 0);
    // One frame is enough here, as there is no old window to wait for.
    Run(1.0 / 30);
    ASSERT_NE(fresh.KaraokeWindow(), nullptr);
    EXPECT_EQ(fresh.CurrentChatMode(), 0);
    EXPECT_EQ(fresh.KaraokeWindow()->SortingOrder(), 1);
}

}  // namespace
}  // namespace Ulvane
