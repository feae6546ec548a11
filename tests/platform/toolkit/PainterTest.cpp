/*
 * Checks what the painter draws by building small layouts in a PaintHarness and reading pixels
 * back, either one at a time, as a count of inked pixels in a box, or as a comparison of two
 * canvases. Positions given to At and Ink are in layout units, while canvas.PixelAt takes device
 * pixels, so tests that use it directly multiply by the scale. Reading through At paints first, so
 * a test can change the panel and sample it at once. The repaint tests call the Painter
 * themselves, because they depend on what Paint returns and on how its counters move.
 */
#include "PaintHarness.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/TextLayout.h"
#include "support/LogGuard.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane::Platform {
namespace {

using Testing::PaintHarness;

// The same colour as #FF5543 in the layouts below, with its members in the order r, g, b, a.
constexpr Color Accent{1, 0x55 / 255.0F, 0x43 / 255.0F, 1};

// Wraps the body in the Layout element that fills the panel, so absolute positions in the body
// count from the panel's corner.
std::string Layout(std::string_view body) {
    return fmt::format("<Layout>{}</Layout>", body);
}

// Near enough for antialiased, 8-bit colours.
bool Near(Color a, Color b) {
    // 0.03 is a little over 7 steps of 255.
    const auto close = [](float x, float y) { return std::abs(x - y) < 0.03F; };
    // Alpha is compared first. When a is fully transparent its colour channels say nothing, so
    // they are skipped. Both colours carry straight alpha.
    return close(a.a, b.a) && (a.a == 0 || (close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b)));
}

// Allows a faint trace of antialiasing instead of asking for an alpha of exactly zero.
bool Clear(Color c) {
    return c.a < 0.05F;
}

// Pixels in the box (layout units) whose alpha is over one half.
int Ink(const Canvas& canvas, float scale, const Rect& box) {
    int count = 0;
    // The far edges are exclusive and both ends are cut to whole pixels. At scale 2 the box {61,
    // 210, 100, 20} covers columns 122 to 321 and rows 420 to 459. The count is in device pixels,
    // so the thresholds that tests compare it with depend on the scale.
    for (int y = static_cast<int>(box.y * scale); y < static_cast<int>((box.y + box.height) * scale); ++y) {
        for (int x = static_cast<int>(box.x * scale); x < static_cast<int>((box.x + box.width) * scale); ++x) {
            count += canvas.PixelAt(x, y).a > 0.5F ? 1 : 0;
        }
    }
    return count;
}

TEST(PainterTest, BackgroundBordersAndRoundedCorners) {
    // The box covers 10 to 110 across and 10 to 70 down. Its top border fills y 10 to 14 and its
    // left border x 10 to 12, which is where the samples at 11.5 and 10.5 fall. The corner's
    // circle is centred at (30, 30) with radius 20, and (11, 11) lies about 27 away from it, so it
    // is outside the shape.
    PaintHarness screen(Layout(R"(<Box style="position: absolute; left: 10px; top: 10px; width: 100px; height: 60px;
        background-color: #FF5543; border-radius: 20px; border-top: 4px solid #000; border-left: 2px #0000FF"/>)"));
    EXPECT_TRUE(Near(screen.At(60, 40), Accent));
    EXPECT_TRUE(Clear(screen.At(11, 11)));                         // cut off by the corner
    EXPECT_TRUE(Near(screen.At(60, 11.5F), (Color{0, 0, 0, 1})));  // top side
    EXPECT_TRUE(Near(screen.At(10.5F, 40), (Color{0, 0, 1, 1})));  // left side, its own colour
    EXPECT_TRUE(Near(screen.At(108.5F, 40), Accent));              // no right border
    EXPECT_TRUE(Clear(screen.At(115, 40)));
}

TEST(PainterTest, LargeRoundedAreasShowNoSeamAtAnyScale) {
    // Large rounded backgrounds are filled in pieces; at a fractional scale their joins fall
    // between pixels unless they are placed on whole ones.
    PaintHarness screen(Layout(R"(<Box style="position: absolute; left: 10.3px; top: 10.3px; width: 300px;
        height: 300px; border-radius: 20.7px; background-color: #FFFFFF"/>)"),
                        375, 400, 720.0F / 375.0F);
    // The scale is 1.92, so the box runs from about pixel 19.8 to 595.8 in both directions. The
    // loop reads column 300 from row 30 to 589, a full height of the interior without the
    // antialiased edges. A single seam row would show up as a pixel that is not solid white, and
    // the message gives its row.
    const Canvas& canvas = screen.Paint();
    for (int y = 30; y < 590; ++y) {
        ASSERT_TRUE(Near(canvas.PixelAt(300, y), (Color{1, 1, 1, 1}))) << y;
    }
    EXPECT_TRUE(Clear(screen.At(11, 11)));
}

TEST(PainterTest, OverflowHiddenClipsChildrenToTheRoundedPaddingBox) {
    // Runs the same layout both ways, so the visible case proves that the child really reaches the
    // points that the hidden case finds empty. The child is 150 wide and may not shrink, so it
    // passes the parent's edge at 100. With radius 40 the corner circle is centred at (40, 40),
    // about 54 away from (2, 2).
    for (const bool hidden : {true, false}) {
        PaintHarness screen(Layout(fmt::format(
            R"(<Box style="position: absolute; left: 0; top: 0; width: 100px; height: 100px; border-radius: 40px;
                overflow: {}"><Box style="width: 150px; height: 150px; flex-shrink: 0; background-color: #00FF00"/></Box>)",
            hidden ? "hidden" : "visible")));
        EXPECT_TRUE(Near(screen.At(50, 50), (Color{0, 1, 0, 1})));
        EXPECT_EQ(Clear(screen.At(2, 2)), hidden);     // the rounded corner
        EXPECT_EQ(Clear(screen.At(120, 50)), hidden);  // past the box
    }
}

TEST(PainterTest, OpacityCompositesTheSubtreeAsOneGroup) {
    // The two boxes cover 0 to 60 and 30 to 90 across, so x = 45 lies in both and x = 10 only in
    // the first. Their parent has only absolute children and so no size of its own, which means
    // the group has to cover what the children draw and not just the parent's box.
    PaintHarness screen(Layout(R"(<Box style="position: absolute; left: 0; top: 0; opacity: 0.5">
        <Box style="position: absolute; left: 0; top: 0; width: 60px; height: 60px; background-color: #0000FF"/>
        <Box style="position: absolute; left: 30px; top: 0; width: 60px; height: 60px; background-color: #0000FF"/>
        </Box><Box name="gone" style="position: absolute; left: 100px; width: 20px; height: 20px; opacity: 0;
        background-color: #0000FF"/>)"));
    // Drawn one by one, the overlap would show 0.75.
    EXPECT_NEAR(screen.At(45, 30).a, 0.5F, 0.02F);
    // Outside the overlap the alpha is the same 0.5, so the overlap leaves no visible edge.
    EXPECT_NEAR(screen.At(10, 30).a, 0.5F, 0.02F);
    EXPECT_TRUE(Clear(screen.At(110, 10)));
}

TEST(PainterTest, TranslateAndScaleMoveWhatIsDrawnWherePickingLooks) {
    // The first box is laid out at 0 to 20 but drawn at 50 to 70 across and 10 to 30 down. The
    // second is laid out at 100 to 120 and doubled about its centre at 110, so it is drawn from 90
    // to 130. That puts 92 and 128 inside it and 132 outside.
    PaintHarness screen(Layout(R"(
        <Box name="moved" style="position: absolute; left: 0; top: 0; width: 20px; height: 20px;
            translate: 50px 10px; background-color: #FF0000"/>
        <Box name="grown" style="position: absolute; left: 100px; top: 100px; width: 20px; height: 20px;
            scale: 2; background-color: #0000FF"/>)"));
    screen.Paint();
    Panel& panel = screen.GetPanel();
    for (const auto& [x, y, name, painted] : {std::tuple{55.0F, 15.0F, "moved", true},
                                              {5.0F, 5.0F, "", false},
                                              {92.0F, 92.0F, "grown", true},
                                              {128.0F, 128.0F, "grown", true},
                                              {132.0F, 110.0F, "", false}}) {
        // Each point is checked in the pixels and in the pick, so drawing and hit testing cannot
        // drift apart unnoticed.
        EXPECT_EQ(!Clear(screen.At(x, y)), painted) << x << "," << y;
        const Element* picked = panel.Pick(x, y);
        // Where nothing is painted, the pick may be null or an unnamed element behind the boxes.
        // Both count as the empty name.
        EXPECT_EQ(picked != nullptr ? picked->Name() : "", painted ? name : "") << x << "," << y;
    }
}

TEST(PainterTest, PicturesByFitTintAndRadius) {
    PaintHarness screen(Layout(R"(
        <Box style="position: absolute; left: 0; top: 0; width: 40px; height: 40px;
            background-image: wide; background-size: contain"/>
        <Box style="position: absolute; left: 50px; top: 0; width: 40px; height: 40px;
            background-image: wide; background-size: cover; border-radius: 20px"/>
        <Box style="position: absolute; left: 100px; top: 0; width: 40px; height: 40px;
            background-image: white; background-tint: #00FF00"/>
        <Box style="position: absolute; left: 150px; top: 0; width: 40px; height: 40px; background-image: lost"/>)"));
    // The picture is twice as wide as high. With contain it becomes 40 by 20 in the 40 by 40 box,
    // filling y 10 to 30, so y = 5 stays empty. With cover it becomes 80 by 40 and is cut to the
    // box.
    screen.AddPicture("wide", Testing::SolidPicture(20, 10, 0xFFFF0000));
    screen.AddPicture("white", Testing::SolidPicture(4, 4, 0xFFFFFFFF));
    EXPECT_TRUE(Clear(screen.At(20, 5)));  // contain leaves bands above and below
    EXPECT_TRUE(Near(screen.At(20, 20), (Color{1, 0, 0, 1})));
    // Radius 20 turns this box into a circle centred at (70, 20). The point (52, 20) is 18 away
    // and inside, while (51, 1) is about 27 away and outside.
    EXPECT_TRUE(Near(screen.At(52, 20), (Color{1, 0, 0, 1})));  // cover fills the width...
    EXPECT_TRUE(Clear(screen.At(51, 1)));                       // ...inside the rounded corner
    // The tint multiplies a white picture, so the result is the tint itself.
    EXPECT_TRUE(Near(screen.At(120, 20), (Color{0, 1, 0, 1})));
    // A name that the picture table does not hold draws nothing in its box.
    EXPECT_TRUE(Clear(screen.At(170, 20)));
    // Forces another paint that looks for the missing picture again. The count below stays at one,
    // so the warning is given once for the name and not once for each paint.
    screen.GetPainter().Invalidate();
    screen.Paint();
    const auto warnings = Testing::LoggedSince(LogLevel::Warning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.find("'lost'") != std::string::npos; }),
              1);
}

TEST(PainterTest, HiddenElementsKeepVisibleChildrenWhileDisplayNoneDropsAll) {
    PaintHarness screen(Layout(R"(
        <Box name="hidden" style="position: absolute; left: 0; top: 0; width: 100px; height: 40px;
            visibility: hidden; background-color: #FF0000">
            <Box style="width: 20px; height: 20px; background-color: #0000FF"/>
            <Box style="width: 20px; height: 20px; background-color: #0000FF; visibility: visible"/>
        </Box>
        <Box style="position: absolute; left: 0; top: 50px; width: 100px; height: 40px; display: none;
            background-color: #FF0000">
            <Box style="width: 20px; height: 20px; background-color: #0000FF; visibility: visible"/>
        </Box>)"));
    EXPECT_TRUE(Clear(screen.At(10, 10)));  // inherits hidden
    // The visible child sits at 20 to 40 across, to the right of the hidden one, so the hidden
    // child still takes up its space in the row.
    EXPECT_TRUE(Near(screen.At(30, 10), (Color{0, 0, 1, 1})));
    // This point is over the hidden box's own background, past both children.
    EXPECT_TRUE(Clear(screen.At(60, 10)));
    EXPECT_TRUE(Clear(screen.At(30, 60)));
}

TEST(PainterTest, TextIsMeasuredAndDrawnAsSet) {
    PaintHarness screen(Layout(R"(
        <Label name="left" style="position: absolute; left: 0; top: 0; width: 200px; font-size: 20px">你好，世界 🍓</Label>
        <Label name="right" style="position: absolute; left: 0; top: 40px; width: 200px; text-align: right">右边</Label>
        <Label name="cut" style="position: absolute; left: 0; top: 80px; width: 100px; max-lines: 2;
            line-height: 20px">很长很长的一段歌词很长很长的一段歌词很长很长的一段歌词很长很长的一段歌词</Label>
        <Label name="row" style="position: absolute; left: 0; top: 140px; width: 200px; height: 60px;
            align-items: center; justify-content: center; color: #FF5543">居中</Label>
        <Label style="position: absolute; left: 0; top: 210px; width: 60px; white-space: nowrap">很长很长很长很长很长</Label>)"));
    // One canvas serves all the checks below. Nothing in the panel changes after this, so the
    // reference stays current while the test reads it.
    const Canvas& canvas = screen.Paint();
    const float scale = screen.GetPainter().Scale();

    const Rect& left = screen.Find("left").LayoutRect();
    // Lays out the same string directly with the renderer's text layout, so the label's height is
    // compared with the real text engine and not with a fixed number that depends on the fonts.
    TextLayout reference("你好，世界 🍓", {.font = {.size = 20}});
    EXPECT_NEAR(left.height, reference.Measure().height, 0.01F);
    EXPECT_GT(Ink(canvas, scale, {0, 0, 40, left.height}), 50);
    // The emoji is drawn in colour from its own font.
    bool coloured = false;
    for (int x = 0; x < 200 * 2 && !coloured; ++x) {
        for (int y = 0; y < static_cast<int>(left.height * scale) && !coloured; ++y) {
            const Color c = canvas.PixelAt(x, y);
            // Grey text has equal channels, whatever its brightness, so a spread above 0.3 can
            // only come from a coloured glyph. The alpha limit leaves out antialiased edges.
            coloured = c.a > 0.9F && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.3F;
        }
    }
    EXPECT_TRUE(coloured);

    // The label is 200 wide and its two characters end at the right edge, so the left half holds
    // no ink.
    EXPECT_EQ(Ink(canvas, scale, {0, 40, 100, 20}), 0);
    EXPECT_GT(Ink(canvas, scale, {100, 40, 100, 20}), 20);

    EXPECT_NEAR(screen.Find("cut").LayoutRect().height, 40, 0.5F);  // two lines of 20
    // The box starts at 122, two units below the label's end at 120, and would catch a third line
    // drawn in spite of max-lines.
    EXPECT_EQ(Ink(canvas, scale, {0, 122, 100, 18}), 0);

    // Centred both ways in its box, in its colour.
    EXPECT_EQ(Ink(canvas, scale, {0, 140, 70, 60}), 0);
    // The label covers 0 to 200 across and 140 to 200 down, so its text is centred on (100, 170).
    // The empty strips to the left, to the right and above, with ink in the middle 60 by 30, pin
    // that down without exact glyph sizes.
    EXPECT_EQ(Ink(canvas, scale, {130, 140, 70, 60}), 0);
    EXPECT_EQ(Ink(canvas, scale, {0, 140, 200, 15}), 0);
    EXPECT_GT(Ink(canvas, scale, {70, 155, 60, 30}), 20);

    // An unwrapped line that does not fit ends in "…" inside its box.
    EXPECT_GT(Ink(canvas, scale, {0, 210, 60, 20}), 20);
    // Starts one unit past the label's width of 60, so any ink here would be text that ran out of
    // its box.
    EXPECT_EQ(Ink(canvas, scale, {61, 210, 100, 20}), 0);
}

TEST(PainterTest, RepaintsOnlyWhenThePanelChanged) {
    PaintHarness screen(Layout(R"(<Box name="button" style="width: 100px; height: 40px; background-color: #FF5543">
        <Label name="label">确定</Label></Box>)"));
    Painter& painter = screen.GetPainter();
    Panel& panel = screen.GetPanel();
    EXPECT_TRUE(painter.Paint(panel));
    // Counters taken after the first paint are the baseline that the idle paints below must leave
    // unchanged.
    const auto painted = painter.Statistics();
    const auto layout = panel.Statistics().layoutNodes;
    for (int i = 0; i < 3; ++i) {
        // Paint returns false when it had nothing to do. A caller can use that to skip showing the
        // frame.
        EXPECT_FALSE(painter.Paint(panel));
    }
    EXPECT_EQ(painter.Statistics().paints, painted.paints);
    EXPECT_EQ(painter.Statistics().paintedElements, painted.paintedElements);
    EXPECT_EQ(panel.Statistics().layoutNodes, layout);

    // A colour change repaints without layout; its text is not shaped again.
    screen.Find("button").SetStyle({.backgroundColor = Color{0, 0, 1, 1}});
    EXPECT_TRUE(painter.Paint(panel));
    EXPECT_EQ(panel.Statistics().layoutNodes, layout);
    EXPECT_EQ(painter.Statistics().shapedTexts, painted.shapedTexts);
    // At paints through the same painter, but the panel is unchanged by then, so this only reads
    // the canvas. The point is inside the button and away from its label.
    EXPECT_TRUE(Near(screen.At(90, 30), (Color{0, 0, 1, 1})));

    // A change that pointer input brought up to date before the paint still repaints.
    screen.Find("label").SetText("取消");
    panel.SendPointer(PointerEventType::Move, 1, 1);
    EXPECT_TRUE(painter.Paint(panel));
    // Only the label with the new string is shaped again, hence exactly one more.
    EXPECT_EQ(painter.Statistics().shapedTexts, painted.shapedTexts + 1);

    // A new panel size brings a new canvas: 200 units at scale 2 make 400 pixels.
    panel.SetSize(200, 100);
    EXPECT_TRUE(painter.Paint(panel));
    EXPECT_EQ(painter.Target().Width(), 400);
    // The resize is used up by one paint and does not keep the panel dirty.
    EXPECT_FALSE(painter.Paint(panel));
}

// Pixels that differ between two canvases of one size by more than the rounding of an
// antialiased edge that a clip's border crosses, with the first of them for the message.
std::string Differences(const Canvas& a, const Canvas& b) {
    constexpr int kRounding = 4;  // of 255
    // Must come first, because the loop below indexes both pixel arrays by the length of one.
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return "sizes differ";
    }
    const auto pa = a.Pixels(), pb = b.Pixels();
    int count = 0, most = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < pa.size(); ++i) {
        int difference = 0;
        // Visits the four 8-bit channels of a pixel and keeps the largest difference. For
        // 0xFF108040 and 0xFF138040 that is 3, which is within the allowance, so the pixel does
        // not count.
        for (int shift = 0; shift < 32; shift += 8) {
            difference = std::max(difference, std::abs(static_cast<int>(pa[i] >> shift & 0xFF) -
                                                       static_cast<int>(pb[i] >> shift & 0xFF)));
        }
        if (difference > kRounding) {
            // Keeps the index of the first differing pixel and ignores later ones.
            first = count == 0 ? i : first;
            ++count;
            most = std::max(most, difference);
        }
    }
    const auto width = static_cast<std::size_t>(a.Width());
    // An empty string means that the canvases match, which lets a test compare with "" and print
    // the details on failure. Pixels are stored row by row, so the index splits into a column and
    // a row: on a 750 wide canvas index 1510 is (10, 2).
    return count == 0 ? ""
                      : fmt::format("{} pixels, the first at ({}, {}), by up to {}", count, first % width,
                                    first / width, most);
}

// Changes of every kind, each repainted only where it shows, must leave the pixels of a whole
// repaint: moved, grown, removed, added, reordered and faded elements, texts that
// overflow their box, a scrolled list and a picture that arrives late.
TEST(PainterTest, PartialRepaintsLeaveTheSamePixelsAsAWholeRepaint) {
    PaintHarness screen(R"(<Layout style="flex-direction: column">
        <Style>
            .list { margin: 12px; height: 300px; border-radius: 14px; overflow: hidden; background-color: #FFFFFF;
                    flex-direction: column; padding: 6px }
            .row { height: 48px; flex-direction: row; align-items: center; border-bottom: 1px #EEEEEE; flex-shrink: 0 }
            .face { width: 36px; height: 36px; border-radius: 18px; background-image: face; margin-right: 8px }
            .name { font-size: 15px; color: #1F1F1F; white-space: nowrap }
        </Style>
        <Box name="list" class="list"><Box name="content" style="flex-direction: column; flex-shrink: 0">
            <Box name="row0" class="row"><Box class="face"/><Label name="name0" class="name">小美 🎤</Label></Box>
            <Box name="row1" class="row"><Box class="face"/><Label name="name1" class="name">阿杰</Label></Box>
            <Box name="row2" class="row"><Box class="face"/><Label name="name2" class="name">Lily 🐱</Label></Box>
        </Box></Box>
        <Box style="height: 120px; margin: 0 12px">
            <Box name="under" style="position: absolute; left: 10px; top: 10px; width: 80px; height: 80px;
                 background-color: #3366FF; border-radius: 8px"/>
            <Box name="over" style="position: absolute; left: 40px; top: 40px; width: 80px; height: 80px;
                 background-color: #FF5543"/>
            <Label name="tight" style="position: absolute; left: 150px; top: 10px; width: 90px; height: 16px;
                   font-size: 14px; color: #FFFFFF">短</Label>
            <Box name="badge" style="position: absolute; left: 260px; top: 20px; width: 40px; height: 24px;
                 border-radius: 12px; background-color: #FFE500"/>
        </Box>
        <Box name="card" style="margin: 12px; height: 80px; background-color: #20C080; padding: 10px">
            <Label name="caption" style="font-size: 16px; color: #FFFFFF">确定</Label></Box></Layout>)");
    // With an opaque colour under everything, an element that moves or disappears has to uncover
    // this colour. Stale pixels or an unfilled hole would both show as differences.
    screen.GetPanel().Root().SetStyle({.backgroundColor = Color{0.16F, 0.1F, 0.18F, 1}});
    Painter& painter = screen.GetPainter();
    Panel& panel = screen.GetPanel();
    // The first paint fills the whole canvas and gives the later partial paints something to build
    // on. The picture "face" is still missing here, so that it can arrive late.
    ASSERT_TRUE(painter.Paint(panel));
    // In device pixels: 750 by 1334, or 1,000,500 at the default size and scale.
    const float canvasArea = static_cast<float>(painter.Target().Width() * painter.Target().Height());

    // The steps run in this order on one panel and build on each other: the box grows while it is
    // already faded, and "shown again" undoes "hidden". The late picture only enters the harness's
    // table and touches no element, so the painter has to notice by itself that the name now
    // resolves. In the new order step, Parent() is evaluated before the argument removes the
    // element, so the parent is still known when Add runs.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a text", [&] { screen.Find("name1").SetText("阿杰的名字非常长 ✨"); }},
        {"a colour", [&] { screen.Find("badge").SetStyle({.backgroundColor = Color{0, 0, 1, 1}}); }},
        {"a move", [&] { screen.Find("badge").SetStyleProperty("translate-x", "-30px"); }},
        {"text past its box", [&] { screen.Find("tight").SetText("第一行很长很长的文字\n第二行\n第三行"); }},
        {"a late picture", [&] { screen.AddPicture("face", Testing::SolidPicture(8, 8, 0xFF6A8CFF)); }},
        {"a scroll", [&] { screen.Find("content").SetStyleProperty("translate-y", "-20px"); }},
        {"a removal", [&] { screen.Find("row0").RemoveFromParent(); }},
        {"an addition",
         [&] {
             auto row = Element::Create("Label");
             row->SetText("新来的 🌹");
             // The new label carries no class, so its size and colour come from this inline style
             // alone.
             row->SetStyleText("height: 48px; font-size: 15px; color: #FF5543; flex-shrink: 0");
             screen.Find("content").Add(row);
         }},
        {"a new order", [&] { screen.Find("under").Parent()->Add(screen.Find("under").RemoveFromParent()); }},
        {"a fade", [&] { screen.Find("card").SetStyle({.opacity = 0.5F}); }},
        {"a grown box", [&] { screen.Find("card").SetStyleProperty("height", "140px"); }},
        {"hidden", [&] { screen.Find("list").SetStyleProperty("display", "none"); }},
        {"shown again", [&] { screen.Find("list").SetStyleProperty("display", "flex"); }},
    };
    for (const auto& [what, change] : changes) {
        // Copied before the change, so the partial paint counter can be compared across this one
        // step.
        const auto before = painter.Statistics();
        change();
        // The retained painter repaints first and only then does a fresh one draw the same panel
        // state. Any area that the partial repaint missed keeps its old pixels and shows up in the
        // comparison.
        EXPECT_TRUE(painter.Paint(panel)) << what;
        const auto whole = screen.WholePaint();
        EXPECT_EQ(Differences(painter.Target(), whole->Target()), "") << what;
        // Only the small, local changes have to stay small. The others may touch a large part of
        // the screen and are held only to the right pixels.
        if (what == "a text" || what == "a colour" || what == "a move") {
            EXPECT_EQ(painter.Statistics().partialPaints, before.partialPaints + 1) << what;
            float repainted = 0;
            for (const Rect& area : painter.Damage()) {
                // Damage is in device pixels, like the canvas area. The limit is a tenth of the
                // canvas, about 100,000 pixels, while the badge covers 40 by 24 units, or 3,840
                // pixels. Areas that overlap are counted twice, which can only make the check
                // stricter.
                repainted += area.width * area.height;
            }
            EXPECT_LT(repainted, canvasArea / 10) << what;
        }
    }
    // Without a change nothing is repainted.
    EXPECT_FALSE(painter.Paint(panel));
}

// A sample screen to look at: a sheet, a list of rows and the main button.
TEST(PainterTest, SampleScreen) {
    PaintHarness screen(R"(<Layout style="background-color: #2A1B2E">
        <Style>
            .sheet { position: absolute; left: 0; right: 0; bottom: 0; height: 420px; background-color: #FFFFFF;
                     border-radius: 16px 16px 0 0; padding: 16px; flex-direction: column; overflow: hidden }
            .title { font-size: 17px; font-weight: bold; color: #1F1F1F; margin-bottom: 8px }
            .row { height: 64px; flex-direction: row; align-items: center; border-bottom: 1px #EEEEEE }
            .avatar { width: 44px; height: 44px; border-radius: 22px; background-image: face; background-size: cover;
                      margin-right: 12px; flex-shrink: 0 }
            .texts { flex-grow: 1; flex-shrink: 1; min-width: 0; flex-direction: column }
            .name { font-size: 15px; color: #1F1F1F; white-space: nowrap }
            .line { font-size: 12px; color: #8A8A8A; white-space: nowrap }
            .button { height: 44px; border-radius: 22px; background-color: #FF5543; color: #FFFFFF; font-size: 16px;
                      justify-content: center; align-items: center; margin-top: 16px }
        </Style>
        <Box name="sheet" class="sheet">
            <Label class="title">在线用户</Label>
            <Box class="row"><Box class="avatar"/><Box class="texts"><Label class="name">小美 🎤</Label>
                <Label class="line">正在演唱《夜空中最亮的星》✨</Label></Box></Box>
            <Box class="row"><Box class="avatar"/><Box class="texts"><Label class="name">阿杰的名字非常非常非常非常非常非常非常非常长</Label>
                <Label class="line">送出了 3 个 🌹 玫瑰</Label></Box></Box>
            <Box class="row"><Box class="avatar"/><Box class="texts"><Label class="name">Lily 🐱</Label>
                <Label class="line">麦上 · 第 2 位</Label></Box></Box>
            <Box name="go" class="button">立即上麦</Box>
        </Box></Layout>)");
    // Added before the first paint, so the avatars are there from the start.
    screen.AddPicture("face", Testing::SolidPicture(8, 8, 0xFF6A8CFF));
    screen.Paint();
    const Rect button = screen.Find("go").WorldRect();
    // Four units in from the left at half height is inside the rounded end, whose circle has
    // radius 22, and well away from the centred text.
    EXPECT_TRUE(Near(screen.At(button.x + 4, button.y + button.height / 2), Accent));
    // The sheet is 420 high and sits on the bottom edge, so it starts at y = 247. This point is
    // just above it and shows the layout's own background.
    EXPECT_TRUE(Near(screen.At(1, 667 - 421), (Color{0x2A / 255.0F, 0x1B / 255.0F, 0x2E / 255.0F, 1})));
    const Rect sheet = screen.Find("sheet").WorldRect();
    // The sheet's top corners have radius 16. One unit in from the corner is about 21 from the
    // circle's centre, so the dark background must still show there.
    EXPECT_TRUE(Near(screen.At(sheet.x + 1, sheet.y + 1), (Color{0x2A / 255.0F, 0x1B / 255.0F, 0x2E / 255.0F, 1})));
    // Writes the picture only when the output folder is set in the environment, so a normal run
    // leaves no file behind.
    screen.Keep("sample-screen");
}

}  // namespace
}  // namespace Ulvane::Platform
