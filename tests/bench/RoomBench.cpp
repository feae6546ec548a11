// Eleven animated, dressed figures in the packed karaoke room at 720×1560 in the headless GL
// context (software drawing here): the singer, two gift senders and eight on the seats, each a
// body, a suit and a face posed by their clip. Reports the median and 99th percentile of the
// frame's work (engine frame with animation, every camera, and the GPU finished), and, measured
// in the same run at the same size and thread count, the bare eleven figures of bench_render3d,
// so that the room's cost over theirs compares like with like.
//
//   LP_NUM_THREADS=4 build/release/tests/bench/bench_room [empty] [--size 720x1560]
// Four drawing threads, as a phone's big cores; on a shared machine the CPU time a frame is
// the steadier figure. "empty" draws the room alone, to tell its cost from the avatars'.
#include "../stage3d/stage/PackedRoom.h"
#include "BareFigures.h"
#include "BenchFigures.h"
#include "platform/render/Renderer3D.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace Ulvane;
using Bench::FrameTimes;

namespace {

constexpr int TimedFrames = 300;

// The bare figures at `width` × `height`, warmed up before they are timed.
FrameTimes BareFigures(int width, int height) {
    std::string error;
    auto context = Platform::GlContext::CreateHeadless(error);
    if (!context) {
        return {};
    }
    Platform::ManualClock clock;
    Platform::Clock::Install(&clock);
    Platform::MainScheduler::Instance().Reset();
    FrameTimes times;
    {
        Platform::Engine engine;
        auto renderer = Platform::SceneRenderer::Create(engine, error);
        if (renderer) {
            renderer->Screen().Resize(width, height);
            Bench::BareFigures::Stage(engine, 11);
            const auto frame = [&] {
                clock.Advance(1.0 / 30);
                engine.Frame();
                renderer->GetRenderer().Finish();
            };
            for (int warm = 0; warm < 10; ++warm) {
                frame();
            }
            times = Bench::TimeFrames(TimedFrames, frame);
        }
    }
    Platform::MainScheduler::Instance().Reset();
    Platform::Clock::Install(nullptr);
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    bool empty = false;
    int width = 720, height = 1560;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "empty") {
            empty = true;
        } else if (argument == "--size" && index + 1 < argc &&
                   std::sscanf(argv[index + 1], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
            ++index;
        } else {
            std::fprintf(stderr, "usage: bench_room [empty] [--size WIDTHxHEIGHT]\n");
            return 2;
        }
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    const auto bare = BareFigures(width, height);
    Testing::PackedRoom room;
    if (!room.Ready()) {
        std::fprintf(stderr, "skipped: %s\n", room.reason.c_str());
        return 0;
    }
    room.renderer->Screen().Resize(width, height);
    room.Load("Prefabs_Room", "Prefabs_Player_Default");
    room.Run(2.2);
    const std::vector<glm::vec3> places = {
        {0, 0.5f, 1.2f},   {-1.4f, 0.5f, 1.7f}, {1.4f, 0.5f, 1.7f}, {-2.9f, 0, -1.0f},
        {-2.2f, 0, -1.6f}, {-1.2f, 0, -2.0f},   {-0.4f, 0, -2.1f},  {0.4f, 0, -2.1f},
        {1.2f, 0, -2.0f},  {2.2f, 0, -1.6f},    {2.9f, 0, -1.0f},
    };
    const char* clips[] = {"sing_1", "clap",    "cheer",  "wave", "dance_1",   "idle_1",
                           "heart",  "dance_2", "idle_2", "jump", "sit_idle_1"};
    const auto suits = room.content.Addresses("Suit_");
    int made = 0;
    for (std::size_t index = 0; index < (empty ? 0 : places.size()); ++index) {
        const std::string sex = index % 2 == 0 ? "female" : "male";
        const std::string digit = sex == "male" ? "1" : "0";
        std::vector<std::string> parts = {"Models_" + sex};
        std::vector<std::string> fitting;
        for (const auto& suit : suits) {
            if (suit.find("_1_" + digit + "_") != std::string::npos) {
                fitting.push_back(suit);
            }
        }
        if (!fitting.empty()) {
            parts.push_back(fitting[index / 2 % fitting.size()]);
        }
        const auto faces = room.content.Addresses(fmt::format("Models_face{}_{}", 1 + index % 4, digit));
        if (!faces.empty()) {
            parts.push_back(faces.front());
        }
        std::string children;
        for (const auto& part : parts) {
            // A suit template only places its model; the model itself is what gets posed.
            const auto model = part.starts_with("Suit_") ? "Models_" + part : part;
            if (!room.content.Has(model)) {
                continue;
            }
            children += fmt::format(R"({}{{"name": "{}", "components": [{{"type": "Model", "address": "{}"}},
                {{"type": "ClipPlayer", "clip": "{}", "from": "Models_{}"}}]}})",
                                    children.empty() ? "" : ",", model, model, clips[index], sex);
            ++made;
        }
        room.engine->Templates().InstantiateText(
            fmt::format(R"({{"name": "avatar", "position": [{}, {}, {}], "rotation": [0, 180, 0], "children": [{}]}})",
                        places[index].x, places[index].y, places[index].z, children));
    }
    room.Run(0.5);
    room.Shot("bench_room");
    const auto frame = [&] {
        room.clock.Advance(1.0 / 30);
        room.engine->Frame();
        room.renderer->GetRenderer().Finish();
    };
    // The frames above were queued without waiting: drain them, and settle, before timing.
    room.renderer->GetRenderer().Finish();
    for (int warm = 0; warm < 10; ++warm) {
        frame();
    }
    const auto times = Bench::TimeFrames(TimedFrames, frame);
    const double ratio = bare.P50() > 0 ? times.P50() / bare.P50() : 0;
    std::printf(
        "%dx%d, %s drawing threads\n"
        "room: %d parts of 11 avatars, %zu triangles a frame: p50 %.1f ms, p99 %.1f ms, worst %.1f ms; "
        "%.1f ms of CPU a frame on all threads, %.1f ms on this one\n"
        "bare eleven figures: p50 %.1f ms, p99 %.1f ms; %.1f ms of CPU a frame\n"
        "room p50 / bare figures p50: %.2f\n",
        width, height, threads != nullptr ? threads : "(one a core)", made, room.renderer->LastTriangleCount(),
        times.P50(), times.P99(), times.Worst(), times.cpuMs, times.mainMs, bare.P50(), bare.P99(), bare.cpuMs, ratio);
    Ulvane::Bench::Figures::Add("parts", made);
    Ulvane::Bench::Figures::Add("frame_p50_ms", times.P50());
    Ulvane::Bench::Figures::Add("frame_p99_ms", times.P99());
    Ulvane::Bench::Figures::Add("frame_worst_ms", times.Worst());
    Ulvane::Bench::Figures::Add("cpu_ms", times.cpuMs);
    Ulvane::Bench::Figures::Add("main_cpu_ms", times.mainMs);
    Ulvane::Bench::Figures::Add("figures_p50_ms", bare.P50());
    Ulvane::Bench::Figures::Add("figures_cpu_ms", bare.cpuMs);
    Ulvane::Bench::Figures::Add("p50_over_figures", ratio);
    Ulvane::Bench::Figures::Print("room");
    return 0;
}
