// The desktop's keyboard bar against the module's on-screen keyboard, driven by the probe's
// typing, keys and pointer as the window's events and the driver drive it.
#include "desktop/DesktopKeyboard.h"
#include "desktop/ScreenProbe.h"

#include "ui/OnScreenKeyboard.h"

#include "platform/toolkit/PangoTextMeasurer.h"

#include <gtest/gtest.h>

#include <functional>

namespace Ulvane {
namespace {

class DesktopKeyboardTest : public ::testing::Test {
protected:
    // The screens as the desktop sees them: no windows here, the bar over them when open.
    ScreenProbe Screen() {
        keyboard.Follow();
        ScreenProbe screen({});
        screen.AddKeyboardBar(keyboard.Bar(), 2);
        return screen;
    }
    std::optional<std::string> BarText() {
        const auto shown = Screen().FindByName("keyboard_bar_text");
        return shown ? std::optional(shown->text) : std::nullopt;
    }

    Platform::PangoTextMeasurer measurer;
    DesktopKeyboard keyboard{375, 812, &measurer};
};

TEST_F(DesktopKeyboardTest, TheBarShowsTheOpenKeyboardAndWhatIsTypedBecomesItsText) {
    EXPECT_EQ(BarText(), std::nullopt);
    EXPECT_TRUE(Screen().Layers().empty());
    const auto opened = OnScreenKeyboard::Open("晚上好", 200);
    EXPECT_EQ(BarText(), "晚上好");
    EXPECT_EQ(keyboard.Bar().CharacterLimit(), 200);

    ASSERT_EQ(Screen().Type("😀", false), "");
    EXPECT_EQ(opened->Text(), "晚上好😀");
    EXPECT_TRUE(opened->IsVisible());
    EXPECT_EQ(BarText(), "晚上好😀");
    ASSERT_EQ(Screen().Press(Platform::Key::Backspace), "");
    EXPECT_EQ(opened->Text(), "晚上好") << "the whole emoji goes";

    // The module's own change to the text shows, and typing goes on after it.
    opened->SetText("<color=#FF8376>@</color>");
    EXPECT_EQ(BarText(), "<color=#FF8376>@</color>");
    ASSERT_EQ(Screen().Type("唱", false), "");
    EXPECT_EQ(opened->Text(), "<color=#FF8376>@</color>唱");

    // A keyboard opened over it takes the bar, with its own text and limit.
    const auto next = OnScreenKeyboard::Open("87", 2);
    EXPECT_EQ(BarText(), "87");
    EXPECT_EQ(keyboard.Bar().CharacterLimit(), 2);
    ASSERT_EQ(Screen().Type("9", false), "");
    EXPECT_EQ(next->Text(), "87") << "the limit holds";

    // Closed by the module, the keyboard takes the bar with it.
    next->Close();
    EXPECT_EQ(BarText(), std::nullopt);
    EXPECT_EQ(Screen().Type("x"), "no keyboard is open and no text field has the focus");
    EXPECT_EQ(Screen().Press(Platform::Key::Escape), "no keyboard is open and no text field has the focus");
}

TEST_F(DesktopKeyboardTest, EnterConfirmsEscapeCancelsAndATapOutsideTakesTheFocusAsOnAPhone) {
    struct Case {
        const char* what;
        std::function<void(ScreenProbe&)> act;
        OnScreenKeyboard::Status status;
    };
    const Case cases[] = {
        {"enter", [](ScreenProbe& screen) { screen.Press(Platform::Key::Enter); }, OnScreenKeyboard::Status::Done},
        {"type", [](ScreenProbe& screen) { screen.Type(""); }, OnScreenKeyboard::Status::Done},
        {"the button", [](ScreenProbe& screen) { screen.Tap(*screen.FindByName("keyboard_bar_done")); },
         OnScreenKeyboard::Status::Done},
        {"escape", [](ScreenProbe& screen) { screen.Press(Platform::Key::Escape); },
         OnScreenKeyboard::Status::Canceled},
        {"a tap outside", [](ScreenProbe& screen) { screen.TapAt(180, 300); }, OnScreenKeyboard::Status::LostFocus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto opened = OnScreenKeyboard::Open("", 200);
        auto screen = Screen();
        ASSERT_EQ(screen.Type("晚上好", false), "");
        // A tap on the bar itself keeps the keyboard.
        screen.Tap(*screen.FindByName("keyboard_bar_text"));
        EXPECT_TRUE(opened->IsVisible());
        c.act(screen);
        EXPECT_EQ(opened->GetStatus(), c.status);
        EXPECT_EQ(opened->Text(), "晚上好");
        EXPECT_EQ(BarText(), std::nullopt);
    }
}

}  // namespace
}  // namespace Ulvane
