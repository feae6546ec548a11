/*
 * Times the painting of a 200-row list screen in three states: untouched, scrolling and built from
 * nothing. A markup string is parsed into a panel, and a painter draws that panel into its own
 * target. Building the screen already paints it once, so the untouched and scrolling runs start
 * from a painted screen, while the third run times that building itself. The first two also read
 * the panel's and painter's running counts before and after their loops and report the difference
 * per frame.
 */
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/toolkit/LayoutDocument.h"
#include "platform/toolkit/Painter.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

namespace Ulvane::Platform {
namespace {

// A phone screen of 720×1560 pixels, 375 layout units wide.
constexpr float kScale = 720.0F / 375.0F;
// 720 / 375 gives 1.92 pixels a unit, so 1560 pixels are 812.5 units.
constexpr float kWidth = 375, kHeight = 1560 / kScale;
constexpr int kRows = 200;
// Goes into the stylesheet and into the scroll range, so the two agree; the rows' flex-shrink of 0
// keeps them at this height.
constexpr float kRowHeight = 64;

// The row number makes each name a different text, while the second line repeats after nine rows:
// i = 8 gives 9, i = 9 gives 1 again.
std::string ListLayout() {
    std::string rows;
    for (int i = 0; i < kRows; ++i) {
        rows += fmt::format(R"(<Box class="row"><Box class="avatar"/><Box class="texts">
            <Label class="name">第 {} 位歌手 · 小美的名字有点长有点长 🎤</Label>
            <Label class="line">正在演唱《夜空中最亮的星》✨ 送出了 {} 个 🌹</Label></Box>
            <Box class="follow">关注</Box></Box>)",
                            i + 1, i % 9 + 1);
    }
    // Braces of the stylesheet are doubled because this is a format string; only the row height
    // and the rows are filled in.
    return fmt::format(R"(<Layout class="screen"><Style>
        .screen {{ flex-direction: column; background-color: #2A1B2E }}
        .bar {{ height: 44px; justify-content: center; align-items: center; color: #FFFFFF; font-size: 17px;
                font-weight: bold }}
        .viewport {{ flex-grow: 1; flex-direction: column; overflow: hidden; background-color: #FFFFFF; border-radius: 16px 16px 0 0 }}
        .content {{ flex-direction: column; padding: 0 16px }}
        .row {{ height: {}px; flex-shrink: 0; flex-direction: row; align-items: center; border-bottom: 1px #EEEEEE }}
        .avatar {{ width: 44px; height: 44px; flex-shrink: 0; border-radius: 22px; background-image: face;
                   background-size: cover; margin-right: 12px }}
        .texts {{ flex-grow: 1; flex-shrink: 1; min-width: 0; flex-direction: column }}
        .name {{ font-size: 15px; color: #1F1F1F; white-space: nowrap }}
        .line {{ font-size: 12px; color: #8A8A8A; white-space: nowrap }}
        .follow {{ width: 60px; height: 28px; flex-shrink: 0; margin-left: 8px; border-radius: 14px;
                   background-color: #FF5543; color: #FFFFFF; font-size: 13px; justify-content: center;
                   align-items: center }}
        </Style><Box class="bar">在线用户</Box>
        <Box class="viewport"><Box name="content" class="content">{}</Box></Box></Layout>)",
                       kRowHeight, rows);
}

std::shared_ptr<const Image> Face() {
    std::vector<std::uint32_t> pixels(128 * 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Each term fills its own byte, so OR is enough: x = 127, y = 127 gives 0xFFFE8C80,
            // opaque.
            pixels[y * 128 + x] =
                0xFF000000U | static_cast<std::uint32_t>(x * 2) << 16 | 0x8C00U | static_cast<std::uint32_t>(255 - y);
        }
    }
    return Image::FromPixels(128, 128, std::move(pixels));
}

// The list screen, laid out and painted once.
struct ListScreen {
    // Declared before the panel, which takes its address, and so destroyed after it.
    PangoTextMeasurer measurer;
    Panel panel{kWidth, kHeight, &measurer};
    std::shared_ptr<const Image> face = Face();
    // Answers the stylesheet's background-image name. It captures this, so a ListScreen has to
    // stay where it was built.
    Painter painter{kScale, [this](std::string_view name) { return name == "face" ? face : nullptr; }};
    Element* content = nullptr;

    ListScreen() {
        auto loaded = LayoutDocument::Parse(ListLayout(), "bench list");
        if (!loaded) {
            std::fprintf(stderr, "%s\n", loaded.error.c_str());
            std::abort();
        }
        // Column and grow let the layout fill the panel's height; below the 44-unit bar the
        // viewport gets the remaining 768.5.
        panel.Root().SetStyle({.flexDirection = FlexDirection::Column});
        loaded.root->SetStyle({.flexGrow = 1.0F});
        panel.Root().Add(loaded.root);
        // ScrollList moves the list through this pointer, so the name has to match the one in
        // ListLayout.
        content = panel.Root().FindByName("content");
        painter.Paint(panel);
        // FirstPaint runs this constructor in its timed loop, so with the variable set its figure
        // includes writing the PNG.
        if (const char* path = std::getenv("ULVANE_BENCH_SHOT")) {
            painter.Target().WritePng(path);
        }
    }
};

// Call it after the loop, when the iteration count is final. The earlier counts must be copies
// taken before the loop: 300 paints more over 100 frames show as 3.
void Report(benchmark::State& state, const ListScreen& screen, const Panel::Stats& layoutBefore,
            const Painter::Stats& paintBefore) {
    const auto& layout = screen.panel.Statistics();
    const auto& paint = screen.painter.Statistics();
    const auto perFrame = [&](double value) { return benchmark::Counter(value / state.iterations()); };
    state.counters["layout_nodes"] = perFrame(static_cast<double>(layout.layoutNodes - layoutBefore.layoutNodes));
    state.counters["paints"] = perFrame(static_cast<double>(paint.paints - paintBefore.paints));
    state.counters["painted_elements"] =
        perFrame(static_cast<double>(paint.paintedElements - paintBefore.paintedElements));
    state.counters["shaped_texts"] = perFrame(static_cast<double>(paint.shapedTexts - paintBefore.shapedTexts));
}

// A frame of a screen where nothing changed: should cost neither layout nor repaint.
void UnchangedScreen(benchmark::State& state) {
    ListScreen screen;
    // Taken after the constructor's paint, which therefore stays out of the per-frame figures.
    const Panel::Stats layout = screen.panel.Statistics();
    const Painter::Stats paint = screen.painter.Statistics();
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.painter.Paint(screen.panel));
    }
    Report(state, screen, layout, paint);
}
BENCHMARK(UnchangedScreen)->Unit(benchmark::kMicrosecond);

// A frame of scrolling: the content moves by 7 units (a fast fling at 30 frames a second),
// then style, layout and paint of the whole screen.
void ScrollList(benchmark::State& state) {
    ListScreen screen;
    // 200 × 64 − 812.5 = 11987.5, so the viewport stays filled with rows at the largest offset.
    const float range = kRows * kRowHeight - kHeight;
    float offset = 0;
    const Panel::Stats layout = screen.panel.Statistics();
    const Painter::Stats paint = screen.painter.Statistics();
    for (auto _ : state) {
        // Climbs by 7 to 11984, then starts again at 0, since 11991 would pass the range. The
        // offset thus differs from the previous frame's each time.
        offset = offset + 7 > range ? 0 : offset + 7;
        screen.content->SetStyle({.translateY = Length::Px(-offset)});
        benchmark::DoNotOptimize(screen.painter.Paint(screen.panel));
    }
    Report(state, screen, layout, paint);
}
BENCHMARK(ScrollList)->Unit(benchmark::kMillisecond);

// The first paint of the screen: restyle, layout with text measurement, shaping and drawing.
void FirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        // Inside the loop on purpose: generating and parsing the markup, making the face picture
        // and tearing the screen down are timed too.
        ListScreen screen;
        benchmark::DoNotOptimize(screen.painter.Target().Width());
    }
}
BENCHMARK(FirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Ulvane::Platform

BENCHMARK_MAIN();
