/*
 * Drives a text field as a host keyboard would: inserted text, compositions, edit keys and taps
 * through a panel. One test covers the length limit and the other the editing itself, where
 * committed text reaches Value and the change listeners while a composition only shows in Text and
 * DisplayCaret. Both also check that invalid or cut text never leaves broken UTF-8 behind.
 */
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/TextFieldElement.h"
#include "platform/toolkit/Utf8Text.h"

#include <gtest/gtest.h>

namespace Ulvane::Platform {
namespace {

using Key = TextFieldElement::EditKey;
constexpr std::string_view kGrin = "\xF0\x9F\x98\x80";  // U+1F600: two UTF-16 units

TEST(TextFieldElementTest, TheMaxLengthCountsUtf16UnitsAndNeverSplitsAPair) {
    auto field = TextFieldElement::Create();
    field->SetMaxLength(5);
    field->InsertText(std::string("ab") + std::string(kGrin) + "c");  // 2 + 2 + 1
    EXPECT_EQ(field->Value(), std::string("ab") + std::string(kGrin) + "c");
    field->InsertText("d");
    EXPECT_EQ(Utf8Text::Utf16Length(field->Value()), 5U);

    field->SetValue("abc");
    field->InsertText(std::string(kGrin) + std::string(kGrin));  // room for one only
    EXPECT_EQ(field->Value(), std::string("abc") + std::string(kGrin));
    field->SetValue("abcd");
    field->InsertText(kGrin);  // one unit left: the pair does not fit
    EXPECT_EQ(field->Value(), "abcd");
    field->SetValue(std::string("abcd") + std::string(kGrin));  // cut before the pair
    EXPECT_EQ(field->Value(), "abcd");

    field->SetMaxLength(0);
    field->SetValue(std::string(kGrin) + "xyz");
    // The limit also cuts text already held: the leading pair needs 2 units and only 1 is allowed,
    // so nothing is left, not half a pair.
    field->SetMaxLength(1);
    EXPECT_EQ(field->Value(), "");
    EXPECT_TRUE(Utf8Text::IsValid(field->Value()));
}

TEST(TextFieldElementTest, CompositionCaretKeysAndEnterEditAsAKeyboardBarDoes) {
    Panel panel(300, 100);
    auto field = TextFieldElement::Create();
    field->SetStyle({.width = Length::Px(300), .height = Length::Px(40)});
    panel.Root().Add(field);
    std::vector<std::string> changes, submits;
    field->AddChangeListener([&](const std::string& value) { changes.push_back(value); });
    field->AddSubmitListener([&](const std::string& value) { submits.push_back(value); });

    // A tap focuses the field, so the host knows where its text goes.
    panel.SendPointer(PointerEventType::Down, 10, 10);
    panel.SendPointer(PointerEventType::Up, 10, 10);
    ASSERT_EQ(panel.Focused(), field.get());

    field->InsertText("ab");
    field->SetComposition("ni", 2);
    EXPECT_EQ(field->Value(), "ab");
    EXPECT_EQ(field->Text(), "abni");
    // Two bytes of ab plus the caret 2 inside the composition make 4.
    EXPECT_EQ(field->DisplayCaret(), 4U);
    field->PressKey(Key::Backspace);  // the input method's own
    EXPECT_EQ(field->Text(), "abni");
    field->InsertText("你");
    EXPECT_EQ(field->Value(), "ab你");
    EXPECT_EQ(field->Composition(), "");

    field->PressKey(Key::Left);
    field->PressKey(Key::Left);
    field->InsertText(kGrin);
    EXPECT_EQ(field->Value(), std::string("a") + std::string(kGrin) + "b你");
    field->SetComposition("zh", 1);
    EXPECT_EQ(field->Text(), std::string("a") + std::string(kGrin) + "zhb你");
    // Counted in UTF-8 bytes: 1 for a, 4 for the emoji and 1 into zh make 6; UTF-16 units would
    // give 4.
    EXPECT_EQ(field->DisplayCaret(), 6U);
    field->SetComposition("", 0);
    field->PressKey(Key::Backspace);  // the whole emoji
    EXPECT_EQ(field->Value(), "ab你");
    field->PressKey(Key::End);
    field->PressKey(Key::Backspace);
    field->PressKey(Key::Home);
    field->PressKey(Key::Delete);
    EXPECT_EQ(field->Value(), "b");
    field->PressKey(Key::Enter);
    EXPECT_EQ(submits, (std::vector<std::string>{"b"}));
    // One entry per committed edit. Compositions, open or cancelled, caret keys and Enter add
    // none.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "ab你", std::string("a") + std::string(kGrin) + "b你", "ab你",
                                                 "ab", "b"}));

    // Invalid UTF-8 from the host, and in any element's text, becomes U+FFFD.
    field->SetValue("x\xC3(\xFF");
    // 0xC3 opens a two-byte sequence that ( does not continue, so it alone is replaced and (
    // stays.
    EXPECT_EQ(field->Value(), "x\xEF\xBF\xBD(\xEF\xBF\xBD");
    auto label = Element::Create("Label");
    // F4 90 80 80 lies above U+10FFFF and ED A0 80 encodes a surrogate; each of their bytes is
    // replaced singly, and the NUL too: 4 + 1 + 3 = 8. The NUL is appended as a std::string
    // because a conversion from const char* would end at it.
    label->SetText(std::string("a\xF4\x90\x80\x80", 5) + std::string(1, '\0') + "\xED\xA0\x80");
    EXPECT_EQ(label->Text(), "a" + std::string(Utf8Text::kReplacement) + std::string(Utf8Text::kReplacement) +
                                 std::string(Utf8Text::kReplacement) + std::string(Utf8Text::kReplacement) +
                                 std::string(Utf8Text::kReplacement) + std::string(Utf8Text::kReplacement) +
                                 std::string(Utf8Text::kReplacement) + std::string(Utf8Text::kReplacement));
}

}  // namespace
}  // namespace Ulvane::Platform
