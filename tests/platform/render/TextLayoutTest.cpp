/*
 * Lays out text and checks it in two ways: by the numbers the layout reports, such as size, line
 * count and truncation, and by the pixels it leaves on a canvas. The pixel checks draw a layout,
 * then scan the canvas for the bounding box and colour of the ink. Expectations compare layouts
 * with each other or allow a tolerance instead of fixing exact sizes, since glyph widths depend on
 * the fonts in use. Invalid UTF-8 is checked both as a cleaned string and as drawn text.
 */
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ulvane::Platform {
namespace {

// The bounding box of the drawn pixels, in pixels; empty when nothing was drawn.
struct Ink {
    // The edges start inverted, left and top beyond any canvas used here and right and bottom at
    // -1, so the first inked pixel sets all four. Check Empty() before trusting them.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int count = 0;
    int coloured = 0;  // pixels whose components differ clearly, so not black, grey or white
    bool Empty() const { return count == 0; }
};

Ink InkOf(const Canvas& canvas) {
    Ink ink;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const Color pixel = canvas.PixelAt(x, y);
            // Faint pixels, such as the antialiased rim of a glyph, are left out so that they do
            // not widen the box.
            if (pixel.a < 0.3F) {
                continue;
            }
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            // The gap between the strongest and weakest component: 0 for any grey, 1 for pure red.
            const float spread = std::max({pixel.r, pixel.g, pixel.b}) - std::min({pixel.r, pixel.g, pixel.b});
            if (spread > 0.3F) {
                ++ink.coloured;
            }
        }
    }
    return ink;
}

// Draws at the origin of a fresh canvas, so ink coordinates equal layout coordinates at scale 1.
// Ink beyond the given size is not counted; pass a larger canvas for larger text.
Ink Drawn(const TextLayout& layout, int width = 300, int height = 200) {
    Canvas canvas(width, height);
    layout.Draw(canvas, 0, 0);
    return InkOf(canvas);
}

// Leaving the width out sets no limit to wrap or align against; zero is a real width and gives the
// narrowest wrapping.
TextStyle Sized(float size, std::optional<float> width = std::nullopt) {
    return {.font = {.size = size}, .width = width};
}

TEST(TextLayoutTest, ChineseTextAndColourEmojiDraw) {
    const TextLayout chinese("稍等～ 美好歌声正在路上...", Sized(16));
    EXPECT_GT(chinese.Measure().width, 100);
    const Ink chineseInk = Drawn(chinese);
    EXPECT_GT(chineseInk.count, 100);
    EXPECT_EQ(chineseInk.coloured, 0);  // black text stays black

    const TextLayout emoji("😀🎤", Sized(32));
    const Ink emojiInk = Drawn(emoji);
    EXPECT_GT(emojiInk.count, 100);
    // A quarter is enough because emoji also have dark outlines, white parts and greys that do not
    // count as coloured.
    EXPECT_GT(emojiInk.coloured, emojiInk.count / 4) << "emoji drawn without colour";
}

TEST(TextLayoutTest, MeasuresWidthWrappingAndEllipsis) {
    const TextLayout shortText("歌声", Sized(16));
    const TextLayout longText("歌声正在路上", Sized(16));
    const TextLayout larger("歌声", Sized(32));
    // Six characters against two, so more than double leaves room for varying advances.
    EXPECT_GT(longText.Measure().width, shortText.Measure().width * 2);
    EXPECT_GT(larger.Measure().height, shortText.Measure().height * 1.5F);
    EXPECT_EQ(shortText.LineCount(), 1);

    const std::string words = "one two three four five six seven eight nine ten eleven twelve";
    const TextLayout single(words, Sized(14));
    const TextLayout wrapped(words, Sized(14, 80));
    EXPECT_GT(wrapped.LineCount(), 3);
    EXPECT_LE(wrapped.Measure().width, 80);
    EXPECT_GT(wrapped.Measure().height, single.Measure().height * 3);

    TextStyle limited = Sized(14, 80);
    limited.maxLines = 2;
    const TextLayout cut(words, limited);
    EXPECT_EQ(cut.LineCount(), 2);
    EXPECT_TRUE(cut.Truncated());
    EXPECT_FALSE(wrapped.Truncated());
    // The cut text must be as tall as its two visible lines, not as tall as the text it stands
    // for.
    EXPECT_NEAR(cut.Measure().height, single.Measure().height * 2, 2);

    TextStyle oneLine = Sized(14, 80);
    // With wrapping off the text can only be cut, so the width limit must hold through the
    // ellipsis alone.
    oneLine.wrap = false;
    oneLine.maxLines = 1;
    const TextLayout ellipsized(words, oneLine);
    EXPECT_EQ(ellipsized.LineCount(), 1);
    EXPECT_TRUE(ellipsized.Truncated());
    EXPECT_LE(ellipsized.Measure().width, 80);

    // Zero width breaks at every opportunity, but never inside a word.
    const TextLayout narrowest("a wonderful day", Sized(14, 0));
    // Two spaces give three lines, and the longest word sets the width even though the limit is
    // zero.
    EXPECT_EQ(narrowest.LineCount(), 3);
    EXPECT_NEAR(narrowest.Measure().width, TextLayout("wonderful", Sized(14)).Measure().width, 1);
}

TEST(TextLayoutTest, SizesDoNotDependOnTheCanvasScale) {
    const TextLayout layout("Hello 你好", Sized(14));
    Canvas canvas(400, 200);
    canvas.Scale(3, 3);
    layout.Draw(canvas, 0, 0);
    const Ink ink = InkOf(canvas);
    // ink.right is the index of the last inked column, so adding 1 gives its outer edge. At scale
    // 3 the tolerance of 6 pixels is 2 layout units, room for the blank space beside the last
    // glyph.
    EXPECT_NEAR(ink.right + 1, layout.Measure().width * 3, 6);
}

TEST(TextLayoutTest, AlignsWithinTheWidth) {
    TextStyle style = Sized(14, 200);
    style.align = TextAlign::Right;
    const TextLayout right("end", style);
    const Ink ink = Drawn(right);
    // The canvas is 300 wide but the style 200, so the text must end at the style's edge and not
    // at the canvas's.
    EXPECT_GT(ink.left, 150);
    EXPECT_LE(ink.right, 200);
    style.align = TextAlign::Center;
    const Ink centred = Drawn(TextLayout("mid", style));
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 100, 4);
}

TEST(TextLayoutTest, SanitisesInvalidUtf8) {
    struct Case {
        std::string input, expected;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // One replacement stands for each rejected byte, not for each broken sequence: the cut
    // character leaves two bytes and gives two marks. The literal after \xFF is split because a
    // following b would be read as another hex digit. The NUL case passes its length, or the
    // string would end at the NUL.
    const std::vector<Case> cases{
        {"plain 歌 😀", "plain 歌 😀"},
        {"a\xFF"
         "b",
         "a" + fffd + "b"},
        {"\xC0\xAF", fffd + fffd},                        // overlong slash
        {"\xED\xA0\x80", fffd + fffd + fffd},             // a surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
        {"cut \xE6\xAD", "cut " + fffd + fffd},
        {std::string("nul\0end", 7), "nul" + fffd + "end"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(SanitizeUtf8(input), expected);
    }
    // Length 14 takes in the written NUL and the literal's own terminator, so the text ends in two
    // NULs as well as holding broken bytes.
    const TextLayout layout(std::string("bad \xFF\xFE\xC3 text\0", 14), Sized(14, 100));
    EXPECT_GT(layout.Measure().width, 0);
    EXPECT_FALSE(Drawn(layout).Empty());
    // A span with nothing valid in it must still lay out as one line.
    TextSpan span{.text = "\xE6\xAD"};
    EXPECT_EQ(TextLayout({span}, Sized(14)).LineCount(), 1);
}

TEST(TextLayoutTest, RichSpansColourSizeIndentAndSprites) {
    const TextStyle style = Sized(16);
    const TextLayout coloured({{.text = "black "}, {.text = "red", .color = Color{1, 0, 0, 1}}}, style);
    Canvas canvas(300, 100);
    coloured.Draw(canvas, 0, 0);
    const Ink ink = InkOf(canvas);
    EXPECT_GT(ink.coloured, 10);

    const TextLayout plain({{.text = "ab"}}, style);
    const TextLayout sized({{.text = "a"}, {.text = "b", .size = 40}}, style);
    // The largest span sets the line's height: 40 against 16 is 2.5 times, well over the 1.8 asked
    // for.
    EXPECT_GT(sized.Measure().height, plain.Measure().height * 1.8F);

    const auto green = Image::FromPixels(2, 2, std::vector<std::uint32_t>(4, 0xFF00FF00));
    const TextLayout withSprite({{.text = "ab"}, {.sprite = green, .spriteWidth = 30, .spriteHeight = 20}}, style);
    EXPECT_NEAR(withSprite.Measure().width, plain.Measure().width + 30, 1);
    Canvas spriteCanvas(300, 100);
    withSprite.Draw(spriteCanvas, 0, 0);
    // The sprite is 30 wide and follows the text, so 15 past the text's width is its middle
    // column.
    const float spriteX = plain.Measure().width + 15;
    const Color middle =
        spriteCanvas.PixelAt(static_cast<int>(spriteX), static_cast<int>(withSprite.Measure().height * 0.6F));
    EXPECT_GT(middle.g, 0.9F);
    EXPECT_GT(middle.a, 0.9F);

    TextStyle wrapping = Sized(16, 120);
    const std::string words = "one two three four five six";
    const TextLayout indented({{.text = words, .lineIndent = 40}}, wrapping);
    const TextLayout flush({{.text = words}}, wrapping);
    EXPECT_GT(indented.LineCount(), 1);
    EXPECT_GE(indented.LineCount(), flush.LineCount());
    // Wrapping has to take the indent out of the available width, leaving about 80 of the 120; the
    // half pixel absorbs rounding.
    EXPECT_LE(indented.Measure().width, 120.5F);
    const Ink indentedInk = Drawn(indented);
    EXPECT_GE(indentedInk.left, 40);  // every line, the wrapped ones too
    EXPECT_LT(Drawn(flush).left, 5);

    // An indent that starts mid-text leaves the lines before it flush.
    const TextLayout later({{.text = "one two three four five six "}, {.text = words, .lineIndent = 40}}, wrapping);
    ASSERT_GT(later.LineCount(), 2);
    Canvas laterCanvas(300, 300);
    later.Draw(laterCanvas, 0, 0);
    // Finds the leftmost inked column between two rows by scanning column by column, so the first
    // hit is the answer; -1 means the rows are blank.
    const auto rowLeft = [&](int top, int bottom) {
        for (int x = 0; x < laterCanvas.Width(); ++x) {
            for (int y = top; y < bottom; ++y) {
                if (laterCanvas.PixelAt(x, y).a > 0.3F) {
                    return x;
                }
            }
        }
        return -1;
    };
    // The average line height, which fits here because both spans share one size. It picks out the
    // first line, before the indent begins, and the last, well inside it.
    const int lineHeight = static_cast<int>(later.Measure().height / static_cast<float>(later.LineCount()));
    EXPECT_LT(rowLeft(0, lineHeight), 5);
    const int lastTop = static_cast<int>(later.Measure().height) - lineHeight;
    EXPECT_GE(rowLeft(lastTop, lastTop + lineHeight), 40);
}

}  // namespace
}  // namespace Ulvane::Platform
