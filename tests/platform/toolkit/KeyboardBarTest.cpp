#include "platform/render/Canvas.h"
#include "platform/toolkit/KeyboardBar.h"
#include "platform/toolkit/Painter.h"
#include "platform/toolkit/PangoTextMeasurer.h"
#include "platform/toolkit/TextFieldElement.h"
#include "platform/toolkit/Utf8Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Ulvane::Platform {
namespace {

constexpr float kWidth = 375, kHeight = 812;

class KeyboardBarTest : public ::testing::Test {
protected:
    KeyboardBarTest() {
        bar.SetChangeListener([this](const std::string& text) { changes.push_back(text); });
        bar.SetEndListener([this](KeyboardBar::Ending ending) { endings.push_back(ending); });
    }

    Element& Find(std::string_view name) {
        bar.GetPanel().Update();
        auto* element = bar.GetPanel().Root().FindByName(name);
        EXPECT_NE(element, nullptr) << name;
        return *element;
    }
    std::string Shown(std::string_view name) { return Find(name).Text(); }
    bool Displayed(std::string_view name) { return Find(name).IsDisplayed(); }
    Rect At(std::string_view name) { return Find(name).VisibleScreenRect(); }
    void Click(float x, float y) {
        bar.GetPanel().SendPointer(PointerEventType::Down, x, y);
        bar.GetPanel().SendPointer(PointerEventType::Up, x, y);
    }
    void Click(std::string_view name) {
        const auto rect = At(name);
        Click(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }

    PangoTextMeasurer measurer;
    KeyboardBar bar{kWidth, kHeight, &measurer};
    std::vector<std::string> changes;
    std::vector<KeyboardBar::Ending> endings;
};

TEST_F(KeyboardBarTest, TypingCountsUtf16UnitsAgainstTheLimitAndBackspaceTakesAWholeCharacter) {
    struct Case {
        const char* what;
        const char* opened;
        int limit;
        std::vector<const char*> typed;
        std::vector<Key> keys;
        const char* text;
        const char* count;  // "" when no count shows
    };
    const Case cases[] = {
        {"CJK and emoji as UTF-8", "", 0, {"晚上好", "😀🎶"}, {}, "晚上好😀🎶", ""},
        {"a pair counts two", "", 6, {"你好😀", "ab😀"}, {}, "你好😀ab", "6/6"},
        {"a pair that does not fit is left out whole", "abcde", 6, {"😀"}, {}, "abcde", "5/6"},
        {"the opening text is cut before a pair", "abcde😀", 6, {}, {}, "abcde", "5/6"},
        {"backspace takes a whole emoji", "", 10, {"好😀"}, {Key::Backspace}, "好", "1/10"},
        {"backspace and typing work at the caret", "", 0, {"abc"}, {Key::Left, Key::Backspace}, "ac", ""},
        {"typing goes in at a moved caret", "好😀", 0, {}, {Key::Home, Key::Delete}, "😀", ""},
        {"backspace on nothing", "", 5, {}, {Key::Backspace}, "", "0/5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bar.Open(c.opened, c.limit);
        const std::string opened = bar.Text();
        for (const char* text : c.typed) {
            bar.InsertText(text);
        }
        for (const Key key : c.keys) {
            EXPECT_TRUE(bar.PressKey(key));
        }
        EXPECT_EQ(bar.Text(), c.text);
        EXPECT_TRUE(Utf8Text::IsValid(bar.Text()));
        EXPECT_EQ(Displayed("keyboard_bar_limit"), *c.count != '\0');
        if (*c.count != '\0') {
            EXPECT_EQ(Shown("keyboard_bar_limit"), c.count);
        }
        // The field shows the text, and its owner hears of every change made here.
        EXPECT_EQ(static_cast<TextFieldElement&>(Find("keyboard_bar_text")).Value(), c.text);
        if (bar.Text() != opened) {
            ASSERT_FALSE(changes.empty());
            EXPECT_EQ(changes.back(), c.text);
        } else {
            EXPECT_TRUE(changes.empty());
        }
        changes.clear();
    }
    EXPECT_TRUE(endings.empty());
}

TEST_F(KeyboardBarTest, TheCompositionShowsUnderlinedAtTheCaretUntilCommittedTextReplacesIt) {
    bar.Open("ab", 10);
    const float typedEnd = At("keyboard_bar_caret").x;
    EXPECT_FALSE(Displayed("keyboard_bar_composition"));

    bar.SetComposition("nihao", 2);
    EXPECT_EQ(bar.Text(), "ab") << "uncommitted text is not the keyboard's";
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Shown("keyboard_bar_text"), "abnihao");
    EXPECT_EQ(Shown("keyboard_bar_limit"), "2/10");
    ASSERT_TRUE(Displayed("keyboard_bar_composition"));
    const auto underline = At("keyboard_bar_composition");
    EXPECT_NEAR(underline.x, typedEnd, 0.5F);
    EXPECT_GT(underline.width, 20);
    // The input method's own cursor, two letters in.
    const float caret = At("keyboard_bar_caret").x;
    EXPECT_GT(caret, underline.x + 5);
    EXPECT_LT(caret, underline.x + underline.width - 5);
    // Drawn as well: the underline in the text's colour below the uncommitted letters.
    Painter painter(2);
    painter.Paint(bar.GetPanel());
    const Color ink = painter.Target().PixelAt(static_cast<int>((underline.x + 3) * 2),
                                               static_cast<int>((underline.y + underline.height / 2) * 2));
    EXPECT_LT(ink.r, 0.3F);
    if (const char* folder = std::getenv("ULVANE_PAINT_OUT")) {
        painter.Target().WritePng(std::filesystem::path(folder) / "keyboard_bar_composition.png");
    }
    bar.PressKey(Key::Backspace);
    EXPECT_EQ(bar.Text(), "ab") << "the input method edits its own text";

    bar.InsertText("你好");
    EXPECT_EQ(bar.Text(), "ab你好");
    EXPECT_EQ(bar.Composition(), "");
    EXPECT_EQ(Shown("keyboard_bar_text"), "ab你好");
    EXPECT_FALSE(Displayed("keyboard_bar_composition"));
    EXPECT_GT(At("keyboard_bar_caret").x, typedEnd + 20);
    EXPECT_EQ(changes, std::vector<std::string>{"ab你好"});
}

TEST_F(KeyboardBarTest, TheBarSitsOnTheBottomEdgeAndTheCaretStaysInViewOfALongText) {
    bar.Open("", 200);
    const auto shown = At("keyboard_bar");
    EXPECT_EQ(shown.x, 0);
    EXPECT_EQ(shown.width, kWidth);
    EXPECT_NEAR(shown.y + shown.height, kHeight, 0.5F);
    EXPECT_GT(shown.height, 44);
    const auto box = At("keyboard_bar_box");
    EXPECT_GT(At("keyboard_bar_text").width, 0) << "an empty text still shows where typing goes";

    std::string text;
    for (int part = 0; part < 8; ++part) {
        text += "一起来唱歌吧🎶";
    }
    bar.InsertText(text);
    const auto inBox = [&](const Rect& rect) {
        return rect.width > 0 && rect.x >= box.x && rect.x + rect.width <= box.x + box.width;
    };
    EXPECT_TRUE(inBox(At("keyboard_bar_caret"))) << At("keyboard_bar_caret").x;
    const auto done = At("keyboard_bar_done");
    EXPECT_LE(done.x + done.width, kWidth) << "a long text leaves the button on the screen";
    EXPECT_GT(done.width, 40);
    EXPECT_LT(Find("keyboard_bar_text").ScreenRect().x, box.x) << "the start scrolled out";

    bar.PressKey(Key::Home);
    const auto caret = At("keyboard_bar_caret");
    EXPECT_TRUE(inBox(caret));
    EXPECT_LT(caret.x, box.x + 20);
    bar.PressKey(Key::End);
    EXPECT_TRUE(inBox(At("keyboard_bar_caret")));
    EXPECT_GT(At("keyboard_bar_caret").x, box.x + box.width / 2);
}

TEST_F(KeyboardBarTest, EnterEscapeTheButtonAndAClickOutsideEachEndItOnce) {
    struct Case {
        const char* what;
        std::function<void()> act;
        KeyboardBar::Ending ending;
    };
    const Case cases[] = {
        {"enter", [&] { bar.PressKey(Key::Enter); }, KeyboardBar::Ending::Confirmed},
        {"the button", [&] { Click("keyboard_bar_done"); }, KeyboardBar::Ending::Confirmed},
        {"escape", [&] { bar.PressKey(Key::Escape); }, KeyboardBar::Ending::Canceled},
        {"a click outside", [&] { Click(180, 300); }, KeyboardBar::Ending::Dismissed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        endings.clear();
        bar.Open("晚上好", 200);
        Click("keyboard_bar_text");
        Click("keyboard_bar_limit");
        EXPECT_TRUE(endings.empty()) << "a click on the bar keeps it open";
        EXPECT_FALSE(bar.PressKey(Key::Tab));
        c.act();
        EXPECT_EQ(endings, std::vector<KeyboardBar::Ending>{c.ending});
        EXPECT_FALSE(bar.IsOpen());
        bar.GetPanel().Update();
        EXPECT_EQ(bar.GetPanel().Pick(180, 300), nullptr) << "a closed bar lets the pointer through";
        // Nothing more reaches a closed bar.
        EXPECT_FALSE(bar.PressKey(Key::Enter));
        bar.InsertText("x");
        EXPECT_EQ(bar.Text(), "晚上好");
        EXPECT_EQ(endings.size(), 1U);
    }
}

}  // namespace
}  // namespace Ulvane::Platform
