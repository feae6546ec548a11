/*
 * Checks the life of windows and the controllers they show, which window counts as current, how
 * layout units relate to screen density, and how the on-screen keyboard reports its text. Windows
 * keep process-wide state, so the fixture resets it before and after each test and sets a known
 * screen. `Open` gives a test an activated window; tests that care about the time before
 * activation create theirs by hand. Keyboard tests change the text and then step the engine, since
 * the window reacts as frames run.
 */
#include "ScreenFixtures.h"
#include "foundation/FakeHostServices.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Resources.h"
#include "platform/toolkit/Panel.h"
#include "ui/OnScreenKeyboard.h"
#include "ui/Window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Ulvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::JournalScreen;

// Lets a test choose the density the host reports. The default of 0 stands for a host that gives
// no usable value, which leaves the reference at 160.
class DpiHost : public Testing::FakeHostServices {
public:
    float dpi = 0;
    GetDpiResult GetDpi() override { return {.dpi = dpi}; }
};

class WindowTest : public Platform::Testing::EngineTest {
protected:
    // The reset comes before the screen is set, and both come before a window exists, because the
    // density rule reads the screen when a window opens.
    void SetUp() override {
        EngineTest::SetUp();
        Window::ResetProcessState();
        Window::SetScreen({.pixelWidth = 1260, .pixelHeight = 2730, .dpi = 420});
        engine->GetResources().Register("PanelSettings", R"({"referenceDpi": 160})");
        layouts.Add(LayoutPackage::Default, "GUI_layout_screen", Testing::ScreenLayout);
    }
    // The current window and the density are shared by the whole process, so they are cleared here
    // while the engine still runs; otherwise they would leak into the next test.
    void TearDown() override {
        Window::ResetProcessState();
        Window::SetScreen({});
        EngineTest::TearDown();
    }
    // Sets the root before activating, as the controller is loaded on activation. Null gives a
    // window without a screen.
    Window& Open(std::shared_ptr<ViewController> root = nullptr) {
        auto& window = Window::Create();
        window.SetRootViewController(std::move(root));
        window.Activate();
        return window;
    }

    DpiHost host;
    Testing::LayoutTexts layouts;
    std::vector<std::string> journal;
};

TEST_F(WindowTest, OnlyTheRootControllerHearsTheWindowsEvents) {
    const auto root = std::make_shared<JournalScreen>(journal, "root");
    const auto child = std::make_shared<JournalScreen>(journal, "child");
    root->AddChildViewController(child);
    auto& window = Window::Create("Main");
    window.SetRootViewController(root);
    // Before activation there is no document and the root has not been loaded.
    EXPECT_EQ(window.Document(), nullptr);
    EXPECT_THAT(journal, IsEmpty());

    window.Activate();
    EXPECT_EQ(Window::Current(), &window);
    ASSERT_NE(window.RootElement(), nullptr);
    EXPECT_EQ(window.RootElement()->Children().back(), root->GetView().RootPointer());
    EXPECT_EQ(window.RootElement()->InlineStyle().flexGrow, 1.0F);

    engine->SetPaused(true);
    engine->SetPaused(false);
    window.Object().SetActive(false);
    EXPECT_EQ(Window::Current(), nullptr);
    window.Object().SetActive(true);
    window.Object().Destroy();
    // Runs a frame after `Destroy`, before the journal is read.
    Step();
    // There is one load but two unloads: enabling the window again does not load the root a second
    // time. The child shows up only when it is destroyed, before its parent. Both pointers are
    // still held here, so these entries come from calls and not from destructors.
    EXPECT_THAT(journal, ElementsAre("root.load", "root.pause", "root.resume", "root.unload", "root.unload",
                                     "child.destroyed", "root.destroyed"));
    EXPECT_EQ(Window::Current(), nullptr);
}

TEST_F(WindowTest, DisablingAWindowThatIsNotCurrentLeavesCurrent) {
    auto& first = Open();
    auto& second = Open();
    EXPECT_EQ(Window::Current(), &second);
    first.Object().SetActive(false);
    EXPECT_EQ(Window::Current(), &second);
}

// An overlay window over the room that goes away leaves the room's window current, so that its
// alerts still show.
TEST_F(WindowTest, DisablingTheCurrentWindowFallsBackToTheOneEnabledBeforeIt) {
    auto& room = Open();
    auto& overlay = Open();
    EXPECT_EQ(Window::Current(), &overlay);
    overlay.Object().Destroy();
    Step();
    EXPECT_EQ(Window::Current(), &room);
    // With the overlay destroyed, no other enabled window is left to fall back to.
    room.Object().SetActive(false);
    EXPECT_EQ(Window::Current(), nullptr);
}

TEST_F(WindowTest, ASortingOrderSetBeforeActivationHolds) {
    auto& window = Window::Create();
    // The order is remembered until activation makes the panel; until then the getter answers 0.
    // Once the panel exists, a new order applies at once.
    window.SetSortingOrder(100);
    EXPECT_EQ(window.SortingOrder(), 0) << "no panel yet";
    window.Activate();
    EXPECT_EQ(window.SortingOrder(), 100);
    window.SetSortingOrder(5);
    EXPECT_EQ(window.SortingOrder(), 5);
}

TEST_F(WindowTest, TheDensityRuleFollowsTheHostAndKeepsTheFirstWindowsDpi) {
    // A scale of -1 means that none is set, and a host density of 0 that none is known.
    struct Case {
        float firstHost;
        float scale;
        float secondHost;
        float firstReference;
        float secondReference;
    };
    // Screen dpi 420: the reference is 160 × 420 ÷ host dpi, or Scale × the first window's.
    for (const auto& [firstHost, scale, secondHost, firstReference, secondReference] : std::vector<Case>{
             {480, -1, 320, 140, 210},
             {480, 1.5F, 320, 210, 210},
             {0, -1, 0, 160, 160},
             {0, -1, 480, 160, 140},
         }) {
        SCOPED_TRACE(testing::Message() << firstHost << " " << scale << " " << secondHost);
        // Without this reset the density kept from the previous row's first window would decide
        // this row's results. The screen set in `SetUp` survives it.
        Window::ResetProcessState();
        Window::SetScale(scale);
        host.dpi = firstHost;
        const auto& first = Open();
        EXPECT_FLOAT_EQ(first.ReferenceDpi(), firstReference);
        // The scale is divided out again: 210 ÷ 1.5 = 140 in the second row.
        EXPECT_FLOAT_EQ(Window::Dpi(), scale > 0 ? firstReference / scale : firstReference);
        host.dpi = secondHost;
        const auto& second = Open();
        EXPECT_FLOAT_EQ(second.ReferenceDpi(), secondReference);
    }
    // One layout unit covers host dpi ÷ 160 pixels: a 1260-pixel screen at 480 dpi is 420 units wide.
    Window::ResetProcessState();
    host.dpi = 480;
    const auto& window = Open();
    // The screen's 420 dpi over the reference of 140 gives 3 pixels per unit, and 1260 ÷ 3 = 420
    // units.
    EXPECT_FLOAT_EQ(window.PixelsPerUnit(), 3);
    window.Document()->Update();
    EXPECT_FLOAT_EQ(window.RootElement()->LayoutRect().width, 420);
}

class KeyboardTest : public WindowTest {
protected:
    // Replaces the whole text rather than appending, then runs one frame so that the window can
    // notice. A keyboard must be open.
    void Type(const std::string& text) {
        const auto keyboard = OnScreenKeyboard::Current();
        ASSERT_TRUE(keyboard);
        keyboard->SetText(text);
        Step();
    }
    std::vector<std::string> done;
    std::vector<std::string> mentions;
};

TEST_F(KeyboardTest, AnAtHandsTheTextToTheMentionPickerAndCloses) {
    auto& window = Open();
    window.ShowKeyboard(
        "", 20, [&](std::string text) { done.push_back(text); }, [&](std::string text) { mentions.push_back(text); });
    Type("a");
    Type("ab");
    // The text now ends in '@', which hands it to the picker with that sign wrapped in a colour
    // tag and closes the keyboard.
    Type("ab@");
    EXPECT_THAT(mentions, ElementsAre("ab<color=#FF8376>@</color>"));
    EXPECT_EQ(OnScreenKeyboard::Current(), nullptr);
    // Further frames show that closing for the picker does not also report the text as done.
    Steps(2);
    EXPECT_THAT(done, IsEmpty());
}

TEST_F(KeyboardTest, WithoutAMentionPickerAnAtIsText) {
    auto& window = Open();
    window.ShowKeyboard("song", 0, [&](std::string text) { done.push_back(text); }, nullptr);
    Type("song@name");
    // Ends in '@', the very case that opens the picker in the test above; with a null picker the
    // keyboard stays open.
    Type("song@");
    ASSERT_TRUE(OnScreenKeyboard::Current());
    OnScreenKeyboard::Current()->Submit();
    Steps(2);
    EXPECT_THAT(done, ElementsAre("song@"));

    window.ShowKeyboard("", 0, [&](std::string text) { done.push_back(text); }, nullptr);
    Type("draft");
    // A cancelled keyboard reports nothing, so the list still holds just the text submitted
    // earlier.
    OnScreenKeyboard::Current()->Cancel();
    Step();
    EXPECT_THAT(done, ElementsAre("song@"));
}

}  // namespace
}  // namespace Ulvane
