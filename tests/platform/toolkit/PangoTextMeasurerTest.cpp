/*
 * Checks a text measurer that remembers sizes against a layout built directly for the same text,
 * style and width. The first test walks a table of cases twice and reads the Shaped counter to
 * tell a remembered size from a newly shaped one. The second swaps the picture behind a sprite tag
 * between calls, so a size remembered for the old picture would be wrong.
 */
#include "platform/toolkit/PangoTextMeasurer.h"

#include "platform/render/Image.h"
#include "platform/toolkit/SpriteSets.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ulvane::Platform {
namespace {

// Goes round the measurer: the layout is built and measured directly, so the expected value never
// comes from the measurer's own memory.
TextMeasurer::Size Fresh(std::string_view text, const Style& style, std::optional<float> width) {
    const auto size = LayoutText(text, style.textMarkup, TextStyleOf(style, width))->Measure();
    return {size.width, size.height};
}

TEST(PangoTextMeasurerTest, RemembersSizesByTextStyleAndWidthAndGivesWhatShapingGives) {
    Style plain;
    Style big;
    big.fontSize = 28;
    Style bold;
    bold.fontWeight = FontWeight::Bold;
    Style oneLine;
    oneLine.whiteSpace = WhiteSpace::NoWrap;
    Style red;
    red.color = {1, 0, 0, 1};
    Style rich;
    rich.textMarkup = TextMarkup::Rich;
    const std::string line = "第12句 好听😀🎤 加油加油加油 and some words";
    struct Case {
        std::string text;
        const Style* style;
        std::optional<float> width;
    };
    // The last two cases share text and width and differ in markup alone. Both count towards
    // Shaped, so markup must be part of what a size is remembered by.
    const std::vector<Case> cases{
        {line, &plain, std::nullopt},
        {line, &plain, 80.0F},
        {line, &plain, 0.0F},
        {line, &big, 80.0F},
        {line, &bold, 80.0F},
        {line, &oneLine, 80.0F},
        {"短", &plain, 80.0F},
        {"<color=#f00>红</color>", &rich, 80.0F},
        {"<color=#f00>红</color>", &plain, 80.0F},
    };
    PangoTextMeasurer measurer;
    for (int round = 0; round < 2; ++round) {
        for (const auto& [text, style, width] : cases) {
            const auto expected = Fresh(text, *style, width);
            const auto measured = measurer.Measure(text, *style, width);
            EXPECT_FLOAT_EQ(measured.width, expected.width) << text << " round " << round;
            EXPECT_FLOAT_EQ(measured.height, expected.height) << text << " round " << round;
        }
    }
    // Each case was shaped once; the second round and a colour change are remembered.
    EXPECT_EQ(measurer.Shaped(), cases.size());
    // Red differs from plain in colour alone, so this call must find the size remembered for plain
    // at 80 and leave the count at 9.
    measurer.Measure(line, red, 80.0F);
    EXPECT_EQ(measurer.Shaped(), cases.size());
    EXPECT_LT(measurer.Measure(line, plain, 80.0F).width, measurer.Measure(line, plain, std::nullopt).width);
}

TEST(PangoTextMeasurerTest, ASpritePictureThatChangesSizeIsMeasuredAnew) {
    std::shared_ptr<const Image> picture = Image::FromPixels(10, 10, std::vector<std::uint32_t>(100, 0xFF00FF00U));
    // The lambda holds a reference to the local picture, so assigning picture later changes what
    // the tag resolves to without setting a new resolver. It is also why the resolver is cleared
    // before the test ends: the reference must not be used after picture is gone.
    SpriteSets::SetResolver([&picture](std::string_view set, std::string_view name, int) {
        return set == "gift" && name == "rose" ? std::optional<SpriteSets::Sprite>({.name = "rose", .picture = picture})
                                               : std::nullopt;
    });
    Style rich;
    rich.textMarkup = TextMarkup::Rich;
    const std::string text = R"(送出 <sprite="gift" name="rose">)";
    PangoTextMeasurer measurer;
    const float square = measurer.Measure(text, rich, std::nullopt).width;
    // Same height, four times the width. Text, style and width stay as they were, so the picture
    // is the one thing that can tell the measurer its size is out of date.
    picture = Image::FromPixels(40, 10, std::vector<std::uint32_t>(400, 0xFF00FF00U));
    const float wide = measurer.Measure(text, rich, std::nullopt).width;
    EXPECT_GT(wide, square + 20);
    EXPECT_FLOAT_EQ(wide, Fresh(text, rich, std::nullopt).width);
    // Without the picture the tag shows as text.
    SpriteSets::SetResolver(nullptr);
    EXPECT_FLOAT_EQ(measurer.Measure(text, rich, std::nullopt).width, Fresh(text, rich, std::nullopt).width);
}

}  // namespace
}  // namespace Ulvane::Platform
