#include "foundation/FileManager.h"
#include "platform/base/MainScheduler.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/toolkit/Painter.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"
#include "platform/toolkit/VirtualListElement.h"
#include "support/LoopbackServer.h"
#include "ui/GalleryScreen.h"
#include "ui/Image.h"
#include "ui/ImageCache.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace Ulvane {
namespace {

// A phone screen of 720×1560 pixels, 375 layout units wide.
constexpr float kScale = 720.0F / 375.0F;
constexpr float kWidth = 375, kHeight = 1560 / kScale;

// The gallery screen (10,000 singers, a web picture per row from a loopback server through the
// memory and disk caches) on a panel, laid out and painted once.
struct GalleryFrames {
    Testing::LayoutTexts layouts;
    Testing::LoopbackServer server;
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ulvane-bench-gallery-" + std::to_string(::getpid()));
    Platform::PangoTextMeasurer measurer;
    Platform::Panel panel{kWidth, kHeight, &measurer};
    // The package's icons stand in as one 72-pixel picture: no package is downloaded here.
    std::shared_ptr<const Platform::Image> icon =
        Platform::Image::FromPixels(72, 72, std::vector<std::uint32_t>(72 * 72, 0xFFFFFFFF));
    Platform::Painter painter{kScale, [this](std::string_view name) -> std::shared_ptr<const Platform::Image> {
                                  if (const auto image = Image::Named(name)) {
                                      return image->Pixels();
                                  }
                                  return name.starts_with("GUI_") ? icon : nullptr;
                              }};
    std::shared_ptr<Testing::GalleryPresenter> presenter;
    std::shared_ptr<Testing::GalleryScreen> screen;

    GalleryFrames() {
        Platform::MainScheduler::Instance().Reset();
        FileManager::SetPersistentDataPath(data.string());
        Testing::AddGalleryLayouts(layouts, ULVANE_SOURCE_TREE);
        server.Get(R"(/singers/(\d+)\.png)", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(Testing::SingerPicture(std::stoi(request.matches[1])), "image/png");
        });
        presenter = std::make_shared<Testing::GalleryPresenter>(server.Url("/singers/"));
        presenter->Load(10'000);
        screen = std::make_shared<Testing::GalleryScreen>(presenter);
        panel.Root().SetStyle({.flexDirection = Platform::FlexDirection::Column});
        panel.Root().Add(screen->GetView().RootPointer());
        painter.Paint(panel);
    }
    ~GalleryFrames() {
        screen->Destroy();
        ImageCache::Instance().Clear();
        Platform::MainScheduler::Instance().RunPending();
        std::error_code ignored;  // a download may still be writing its file
        std::filesystem::remove_all(data, ignored);
    }
    Platform::VirtualListElement& List() { return screen->SingerList().RootElement(); }
    // Outside the timing: lets the bound rows' pictures arrive (at most 2 s), so that every
    // timed frame draws them, as a phone at 30 frames a second would once they have loaded.
    void AwaitPictures() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (;;) {
            Platform::MainScheduler::Instance().RunPending();
            bool all = true;
            for (const int index : List().BoundIndices()) {
                const auto* avatar = List().RowAt(index)->FindByName("avatar");
                all = all && !avatar->InlineStyle().backgroundImage.value_or("").empty();
            }
            if (all || std::chrono::steady_clock::now() > until) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // One frame: the pictures that arrived meanwhile, then style, layout and paint.
    void Frame() {
        Platform::MainScheduler::Instance().RunPending();
        painter.Paint(panel);
    }
};

// A frame of scrolling the list by `state.range(0)` units (7: a slow drag at 30 frames a
// second; 56: a row a frame, so every frame binds a new row and asks for its picture).
void ScrollGallery(benchmark::State& state) {
    GalleryFrames frames;
    const auto step = static_cast<float>(state.range(0));
    const Platform::Panel::Stats layoutBefore = frames.panel.Statistics();
    const Platform::Painter::Stats paintBefore = frames.painter.Statistics();
    float offset = 0;
    for (auto _ : state) {
        offset = offset + step > frames.List().MaxOffsetY() ? 0 : offset + step;
        frames.List().ScrollTo(0, offset);
        frames.Frame();
        state.PauseTiming();
        frames.AwaitPictures();
        state.ResumeTiming();
    }
    const auto perFrame = [&](double value) { return benchmark::Counter(value / state.iterations()); };
    const auto& layout = frames.panel.Statistics();
    const auto& paint = frames.painter.Statistics();
    state.counters["layout_nodes"] = perFrame(static_cast<double>(layout.layoutNodes - layoutBefore.layoutNodes));
    state.counters["paints"] = perFrame(static_cast<double>(paint.paints - paintBefore.paints));
    state.counters["painted_elements"] =
        perFrame(static_cast<double>(paint.paintedElements - paintBefore.paintedElements));
    state.counters["shaped_texts"] = perFrame(static_cast<double>(paint.shapedTexts - paintBefore.shapedTexts));
    state.counters["rows_made"] = static_cast<double>(frames.screen->ListAdapter().made);
    if (const char* path = std::getenv("ULVANE_BENCH_SHOT")) {
        frames.painter.Target().WritePng(path);
    }
}
BENCHMARK(ScrollGallery)->Arg(7)->Arg(56)->Unit(benchmark::kMillisecond);

// An unchanged frame of the gallery: no layout and no repaint.
void UnchangedGallery(benchmark::State& state) {
    GalleryFrames frames;
    for (auto _ : state) {
        frames.Frame();
    }
}
BENCHMARK(UnchangedGallery)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Ulvane

BENCHMARK_MAIN();
