/*
 * Pins down the text and colour helpers with small tables of input and expected output. Lengths
 * are counted in UTF-16 units although the strings are UTF-8, so an emoji outside the basic plane
 * counts as two. Colours are read from and written to hex, with the alpha digits in front.
 */
#include "ui/ColorExtension.h"
#include "ui/ColorUtils.h"
#include "ui/StringExtension.h"
#include "ui/UlvaneColor.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

// In "a😀b" the emoji takes units 2 and 3. A limit of 3 keeps it, while a limit of 2 would split
// it, so the cut moves back to "a". Limits of zero or less give an empty string.
TEST(SubStringTest, CountsUtf16UnitsAndNeverLeavesHalfAPair) {
    struct Case {
        const char* text;
        int showMax;
        const char* expected;
    };
    for (const auto& [text, showMax, expected] : std::vector<Case>{
             {"abcdef", 3, "abc"},
             {"歌声", 5, "歌声"},
             {"a😀b", 3, "a😀"},
             {"a😀b", 2, "a"},  // the limit falls inside the pair
             {"😀", 1, ""},
             {"abc", 0, ""},
             {"abc", -1, ""},
         }) {
        EXPECT_EQ(StringExtension::SubString(text, showMax), expected) << text << " " << showMax;
    }
}

// Code points are joined by hyphens and padded to at least four digits, so "1" becomes 0031.
// Variation selectors and joiners are part of the name.
TEST(EmojiNameTest, NamesCodePointsInHexadecimal) {
    EXPECT_EQ(StringExtension::GetEmojiName("❤️"), "2764-FE0F");
    EXPECT_EQ(StringExtension::GetEmojiName("😀"), "1F600");
    EXPECT_EQ(StringExtension::GetEmojiName("👍🏽"), "1F44D-1F3FD");
    EXPECT_EQ(StringExtension::GetEmojiName("1️⃣"), "0031-FE0F-20E3");
}

// The limit counts units of the source text, not of the tags. In the first case the emoji takes 2
// and "abc" takes 3, which makes 5, and the rest becomes "...". The last case shows that text
// without emoji is returned whole, even beyond the limit.
TEST(EmojiStringTest, EmojiWithASpriteBecomeTagsAndLongTextIsCutAfterTheLimit) {
    // The flag, the keycap and the family are listed only as whole sequences, so they must be
    // matched as one unit and not code point by code point.
    const std::set<std::string> sprites{"1F600", "2764-FE0F", "1F1E8-1F1F3", "0031-FE0F-20E3",
                                        "1F468-200D-1F469-200D-1F467"};
    struct Case {
        const char* text;
        int showMax;
        const char* expected;
    };
    for (const auto& [text, showMax, expected] : std::vector<Case>{
             {"😀abcdefgh", 5, R"(<sprite name="1F600">abc...)"},
             {"hi❤️", 100, R"(hi<sprite name="2764-FE0F">)"},
             {"🇨🇳1️⃣", 100, R"(<sprite name="1F1E8-1F1F3"><sprite name="0031-FE0F-20E3">)"},
             {"👨‍👩‍👧!", 100, R"(<sprite name="1F468-200D-1F469-200D-1F467">!)"},
             {"ab😀cd", 3, R"(ab<sprite name="1F600">...)"},   // the emoji on the limit stays whole
             {"😀𠀀abc", 3, R"(<sprite name="1F600">𠀀...)"},  // and so does a pair that is not an emoji
             {"🐼 <b>", 100, "🐼 <b>"},                        // no sprite: the emoji stays as it is
             {"没有表情的一段很长的文字", 3, "没有表情的一段很长的文字"},
         }) {
        EXPECT_EQ(StringExtension::EmojiString(text, showMax, sprites), expected) << text << " " << showMax;
    }
}

TEST(ColorTest, ParsesAndFormatsHexColours) {
    EXPECT_EQ(ColorUtils::Create("#FF5543"), (Platform::Color{1, 0x55 / 255.0F, 0x43 / 255.0F, 1}));
    // With eight digits the first two are alpha: 7F is 127, so alpha is 127/255.
    EXPECT_EQ(ColorUtils::Create("7FFFFFFF"), UlvaneColor::TextWhiteTranslucent);
    EXPECT_FLOAT_EQ(UlvaneColor::TextWhiteTranslucent.a, 127 / 255.0F);
    EXPECT_EQ(UlvaneColor::Orange.a, 1);
    EXPECT_EQ(ColorUtils::Create(0x198AFA, 0.5F).a, 0.5F);
    // Malformed text gives the default colour and does not throw. "0x123456" has eight characters
    // like a valid form, but x is not a hex digit; the last one has nine digits.
    for (const char* bad : {"", "#", "#12G456", "0x123456", "#1FFFFFFFF"}) {
        EXPECT_EQ(ColorUtils::Create(bad), Platform::Color{}) << bad;
    }
    // An opaque colour is written with six digits; the alpha pair appears when alpha is below 1.
    // Half of 255 is 127.5, which is rounded up to 128, or 80 in hex.
    EXPECT_EQ(ColorUtils::ToHexString(UlvaneColor::SwitchGreen), "#07C160");
    EXPECT_EQ(ColorUtils::ToHexString(ColorExtension::WithAlphaComponent(UlvaneColor::Black, 0.5F)), "#80000000");
    EXPECT_EQ(ColorUtils::Create(ColorUtils::ToHexString(UlvaneColor::TextWhiteTranslucent)),
              UlvaneColor::TextWhiteTranslucent);
}

}  // namespace
}  // namespace Ulvane
