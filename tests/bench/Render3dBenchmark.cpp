// N animated skinned figures of about 3,200 triangles each on a lit stage, drawn at 720×1560
// in the headless GL context. Reports the median and 99th percentile frame times (engine frame
// with animation, all cameras, and the GPU finished), and the same with the screen read back.
// tools/bench runs it with as many drawing threads (LP_NUM_THREADS) as bench_room.
#include "BareFigures.h"
#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/SceneRenderer.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer3D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace Ulvane::Platform;
namespace Bench = Ulvane::Bench;

namespace {

void Figures(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const bool readBack = state.range(1) != 0;
    std::string error;
    auto context = GlContext::CreateHeadless(error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    ManualClock clock;
    Clock::Install(&clock);
    MainScheduler::Instance().Reset();
    {
        Engine engine;
        auto renderer = SceneRenderer::Create(engine, error);
        if (!renderer) {
            state.SkipWithError(error.c_str());
            return;
        }
        renderer->Screen().Resize(720, 1560);
        Bench::BareFigures::Stage(engine, count);
        const auto frame = [&] {
            clock.Advance(1.0 / 30);
            engine.Frame();
            if (readBack) {
                benchmark::DoNotOptimize(renderer->Screen().ReadPixels());
            } else {
                renderer->GetRenderer().Finish();
            }
        };
        // Shaders are compiled and meshes uploaded on the first frames; they are not timed.
        for (int warm = 0; warm < 10; ++warm) {
            frame();
        }
        std::vector<double> times;
        const double cpuBefore = Bench::CpuMilliseconds();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            frame();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        if (!times.empty()) {
            state.counters["p50_ms"] = times[times.size() / 2];
            state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
            state.counters["triangles"] = static_cast<double>(renderer->LastTriangleCount());
            // The drawing threads' work too, which the frame times hide while they run in parallel.
            state.counters["cpu_ms"] = (Bench::CpuMilliseconds() - cpuBefore) / static_cast<double>(times.size());
        }
    }
    MainScheduler::Instance().Reset();
    Clock::Install(nullptr);
}

}  // namespace

BENCHMARK(Figures)->Args({1, 0})->Args({11, 0})->Args({11, 1})->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
