/*
 * Checks how tagged text is cut into spans, by turning the spans back into a short string and
 * comparing it with a table. A stand-alone resolver supplies the sprites, so the parser's handling
 * of known and unknown names can be tested without pictures. A tag that cannot be used has to come
 * out as the text that was written. The second test feeds very long and very deeply nested input
 * and checks the result stays correct.
 */
#include "platform/toolkit/RichText.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Ulvane::Platform {
namespace {

// The default set: emoji by name, and index 3 is the heart. The set "digits": "0" to "9" and "x".
std::optional<std::string> Sprites(std::string_view set, std::string_view name, int index) {
    // An index of 0 or more decides alone and the name is ignored; a negative index leaves the
    // choice to the name. So index 7 gives "7", index 10 gives nothing, and name "4" with a
    // negative index gives "4".
    if (set == "digits") {
        if (index >= 0) {
            return index <= 9 ? std::optional<std::string>(std::to_string(index)) : std::nullopt;
        }
        // The size is checked before name[0] is read, so an empty name is refused without touching
        // a character.
        const bool digit = name.size() == 1 && ((name[0] >= '0' && name[0] <= '9') || name[0] == 'x');
        return digit ? std::optional<std::string>(name) : std::nullopt;
    }
    if (set == "gift") {
        return name == "gift_rose" ? std::optional<std::string>(name) : std::nullopt;
    }
    if (!set.empty()) {
        return std::nullopt;
    }
    // Tested before the name, so in the default set index 3 gives the heart whatever name comes
    // with it.
    if (index == 3) {
        return "2764-FE0F";
    }
    if (name == "1F600" || name == "2764-FE0F") {
        return std::string(name);
    }
    return std::nullopt;
}

// "text" or "[sprite]", then the settings that are set: #RRGGBBAA, sN, iN.
std::string Describe(const std::vector<RichTextSpan>& spans) {
    std::string out;
    for (const auto& span : spans) {
        // The separator depends on what is already written, so the first span gets none and an
        // empty list gives an empty string.
        out += out.empty() ? "" : " | ";
        out += span.sprite.empty() ? span.text
                                   : "[" + (span.spriteSet.empty() ? "" : span.spriteSet + ":") + span.sprite + "]";
        if (span.color) {
            // Rounding gets back the byte the tag was written with. For #FF000080 the alpha is
            // 128/255, about 0.502, and times 255 it rounds to 128, printed as 80; cutting off the
            // fraction could give 7F.
            const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
            out += fmt::format(" #{:02X}{:02X}{:02X}{:02X}", byte(span.color->r), byte(span.color->g),
                               byte(span.color->b), byte(span.color->a));
        }
        if (span.size) {
            out += fmt::format(" s{}", *span.size);
        }
        // A factor of 1 means no relative size and is left out. Percentages multiply when nested:
        // 50% inside 50% is printed as x0.25. Inside an absolute size they are worked into it, so
        // 150% of 20 is printed as s30 with no factor.
        if (span.sizeFactor != 1) {
            out += fmt::format(" x{}", span.sizeFactor);
        }
        if (span.lineIndent) {
            out += fmt::format(" i{}", *span.lineIndent);
        }
    }
    return out;
}

TEST(RichTextTest, TagsMakeSpansAndAnythingBrokenStaysText) {
    // Each pair is the input and its expected description. Absolute sizes are held between 1 and
    // 200: 100000 and 1e999 both end at 200, and -5 ends at 1. Neighbouring text with equal
    // settings becomes one span, which is why the x and y of that row come out as "xy s200". Bytes
    // that are not valid UTF-8 come out as the replacement character EF BF BD.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a<color=#FF0000>b</color>c", "a | b #FF0000FF | c"},
        {"<color=#FF000080>x</color>", "x #FF000080"},
        {"{0}<color=#FF8376>@</color>", "{0} | @ #FF8376FF"},
        {"<COLOR=\"#00ff00\">x</Color>", "x #00FF00FF"},
        {"<size=20>a<color=#00FF00>b</color>c</size>", "a s20 | b #00FF00FF s20 | c s20"},
        {"<size=20>a<size=30>b</size>c</size>", "a s20 | b s30 | c s20"},
        // Kinds close on their own: an interleaved pair still works.
        {"<color=#FF0000>a<size=20>b</color>c</size>", "a #FF0000FF | b #FF0000FF s20 | c s20"},
        {"<line-indent=24>x</line-indent>y", "x i24 | y"},
        {"a<sprite name=\"1F600\">b", "a | [1F600] | b"},
        {"<color=#FF0000><sprite=3></color>", "[2764-FE0F] #FF0000FF"},
        // A tag left open lasts to the end, as the chat's gift template leaves its size.
        {"<color=#FF0000>x", "x #FF0000FF"},
        {"<size=10>a<size=20>b</size>", "a s10 | b s20"},
        {"<size=100000>x</size><size=1e999>y</size><size=-5>z</size>", "xy s200 | z s1"},
        // Named sets, as the chat's gift lines and the combo counter write them; a stored
        // template's lost quote (name=x") does not break its tag.
        {"rose <size=150%><sprite=\"gift\" name=\"gift_rose\">", "rose  | [gift:gift_rose] x1.5"},
        {"<sprite=\"digits\" name=x\"><sprite=\"digits\" name=\"4\"><sprite='digits' index=7>",
         "[digits:x] | [digits:4] | [digits:7]"},
        {"<size=20><size=150%>a</size></size><size=50%><size=50%>b</size></size>", "a s30 | b x0.25"},
        {"<sprite=\"digits\" name=\"y\"><sprite=\"nope\" name=\"1\"><sprite=\"digits\">",
         "<sprite=\"digits\" name=\"y\"><sprite=\"nope\" name=\"1\"><sprite=\"digits\">"},
        {"<sprite=\"digits\" name=\"1\" size=3><sprite=\"digits\" name=\"1\" index=2><size=%>x</size>",
         "<sprite=\"digits\" name=\"1\" size=3><sprite=\"digits\" name=\"1\" index=2><size=%>x</size>"},
        // Broken, unknown, stray, cut and unknown sprites are shown as written.
        {"<color=red>x</color>", "<color=red>x</color>"},
        {"<color=#FF00>x</color>", "<color=#FF00>x</color>"},
        {"<b>x</b>", "<b>x</b>"},
        {"x</size>", "x</size>"},
        {"ab<color=#FF0000", "ab<color=#FF0000"},
        {"a < b > c", "a < b > c"},
        {"<<color=#FF0000>>x</color>", "< | >x #FF0000FF"},
        {"<size=abc>x</size>", "<size=abc>x</size>"},
        {"<sprite name=\"nope\"><sprite=99><sprite name=>", "<sprite name=\"nope\"><sprite=99><sprite name=>"},
        {"<color=#FF0000" + std::string(300, ' ') + ">x</color>",
         "<color=#FF0000" + std::string(300, ' ') + ">x</color>"},
        {"a\xFF"
         "b<color=#FF0000>\xC3</color>",
         "a\xEF\xBF\xBD"
         "b | \xEF\xBF\xBD #FF0000FF"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(Describe(RichText::Parse(input, Sprites)), expected) << input;
    }
    // A resolved sprite adds nothing to the plain text, so b and c meet directly.
    EXPECT_EQ(RichText::PlainText("a<color=#FF0000>b</color><sprite=3>c", Sprites), "abc");
    // Without a sprite set, sprite tags are text.
    EXPECT_EQ(RichText::PlainText("<sprite=3>"), "<sprite=3>");
}

TEST(RichTextTest, HostileInputIsLinearAndNeverRecurses) {
    // About a million opening brackets, none of which starts a tag. They have to come back as one
    // span of text, not one span per bracket.
    const std::string brackets(1 << 20, '<');
    const auto spans = RichText::Parse(brackets);
    ASSERT_EQ(spans.size(), 1U);
    EXPECT_EQ(spans[0].text, brackets);

    // 100000 sizes are left open at once, so the open tags must not be followed by recursion,
    // which could exhaust the stack. The innermost size applies to the x.
    std::string deep;
    for (int i = 0; i < 100000; ++i) {
        deep += "<size=10>";
    }
    EXPECT_EQ(Describe(RichText::Parse(deep + "x")), "x s10");
    // Closes all the sizes again and puts the x in the middle. By then 50000 have been closed and
    // 50000 are still open, so the x keeps size 10; the closing tags after it add no text.
    for (int i = 0; i < 100000; ++i) {
        deep += i == 50000 ? "x</size>" : "</size>";
    }
    EXPECT_EQ(Describe(RichText::Parse(deep)), "x s10");

    // Each round opens a colour that is never closed, adds a stray closing size, a sprite, and the
    // first two bytes of a three-byte UTF-8 character. The first span is therefore the stray tag
    // as text, already coloured, and it ends where the sprite begins.
    std::string mixed;
    for (int i = 0; i < 50000; ++i) {
        mixed += "<color=#0000FF></size><sprite=3>\xE4\xB8";
    }
    const auto parsed = RichText::Parse(mixed, Sprites);
    EXPECT_FALSE(parsed.empty());
    EXPECT_EQ(parsed.front().text, "</size>");
    EXPECT_TRUE(parsed.front().color.has_value());
}

}  // namespace
}  // namespace Ulvane::Platform
