// Gift movies at full screen: the per-frame cost of a 50-sprite movie (drawn and handed to the
// screen as a picture, as the movie holder shows it), and the longest main-thread step while a
// movie starts, since reading and decoding run on the pool.
//   cmake --preset release && cmake --build --preset release --target bench_movie
//   build/release/tests/bench/bench_movie
#include "stage3d/movie/SvgaPlayer.h"

#include "platform/base/MainScheduler.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace Ulvane;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The packed full-screen burst of 50 sprites, as the content server serves it.
std::vector<std::uint8_t> Fireworks() {
    for (const auto& entry : fs::recursive_directory_iterator(ULVANE_CONTENT_DIR)) {
        if (entry.path().parent_path().filename() != "Online" ||
            !entry.path().filename().string().starts_with("SvgaPackage_")) {
            continue;
        }
        std::ifstream in(entry.path());
        const auto manifest = nlohmann::json::parse(in);
        for (const auto& item : manifest.at("entries")) {
            if (item.at("address") == "Svga_fireworks_full") {
                std::ifstream file(entry.path().parent_path() / item.at("url").get<std::string>(), std::ios::binary);
                return {std::istreambuf_iterator<char>(file), {}};
            }
        }
    }
    throw std::runtime_error("the packed content has no Svga_fireworks_full; build ulvane_content first");
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())))];
}

// Loads on the pool while the main thread keeps stepping; yields the longest step in ms.
double Load(SvgaPlayer& player, const std::vector<std::uint8_t>& bytes) {
    Platform::Lifetime lifetime;
    std::optional<std::string> error;
    lifetime.Start([&]() -> Platform::Task<> { error = co_await player.LoadSvgaFileData(bytes, "fireworks", "Svga"); });
    double longest = 0;
    while (!error) {
        const auto start = Clock::now();
        Platform::MainScheduler::Instance().RunPending();
        longest = std::max(longest, Milliseconds(Clock::now() - start));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!error->empty()) {
        throw std::runtime_error(*error);
    }
    return longest;
}

void BM_FullScreenMovieFrame(benchmark::State& state) {
    Platform::MainScheduler::Instance().BindToCurrentThread();
    const auto bytes = Fireworks();
    SvgaPlayer player;
    Load(player, bytes);
    std::vector<double> frames;
    int frame = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        player.DrawFrame(frame);
        // What the holder does with each frame: one picture of the canvas for the screen.
        const auto pixels = player.Canvas()->Pixels();
        auto picture = Platform::Image::FromPixels(player.Canvas()->Width(), player.Canvas()->Height(),
                                                   std::vector<std::uint32_t>(pixels.begin(), pixels.end()));
        benchmark::DoNotOptimize(picture);
        frames.push_back(Milliseconds(Clock::now() - start));
        frame = (frame + 1) % player.TotalFrame();
    }
    state.counters["sprites"] = static_cast<double>(player.SubSprites().size());
    state.counters["frame_ms_p50"] = Percentile(frames, 0.5);
    state.counters["frame_ms_p99"] = Percentile(frames, 0.99);
}
BENCHMARK(BM_FullScreenMovieFrame)->Iterations(750)->Unit(benchmark::kMillisecond);

void BM_StartingAMovie(benchmark::State& state) {
    Platform::MainScheduler::Instance().BindToCurrentThread();
    const auto bytes = Fireworks();
    double longest = 0;
    for (auto _ : state) {
        SvgaPlayer player;
        longest = std::max(longest, Load(player, bytes));
    }
    state.counters["longest_main_step_ms"] = longest;
}
BENCHMARK(BM_StartingAMovie)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
