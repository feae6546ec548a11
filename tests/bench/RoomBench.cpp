// Eleven animated, dressed figures in the packed karaoke room at 720×1560 in the headless GL
// context (software drawing here): the singer, two gift senders and eight on the seats, each a
// body, a suit and a face posed by their clip. Reports the median and 99th percentile of the
// frame's work (engine frame with animation, every camera, and the GPU finished).
//
//   LP_NUM_THREADS=4 build/release/tests/bench/bench_room [empty]
// Four drawing threads, as a phone's big cores; on a shared machine the CPU time a frame is
// the steadier figure.
#include "../stage3d/stage/PackedRoom.h"
#include "BenchFigures.h"
#include "platform/render/Renderer3D.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>

#include <sys/resource.h>

using namespace Ulvane;

namespace {

// CPU time of every thread of the process, drawing threads included: unlike frame times it
// hardly moves when other work shares the machine.
double CpuMilliseconds(int who = RUSAGE_SELF) {
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval& value) { return value.tv_sec * 1000.0 + value.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    Testing::PackedRoom room;
    if (!room.Ready()) {
        std::fprintf(stderr, "skipped: %s\n", room.reason.c_str());
        return 0;
    }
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
    // "bench_room empty" draws the room alone, to tell its cost from the avatars'.
    const bool empty = argc > 1 && std::string_view(argv[1]) == "empty";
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
    std::vector<double> times;
    const auto cpuStart = CpuMilliseconds();
    const auto mainStart = CpuMilliseconds(RUSAGE_THREAD);
    for (int frame = 0; frame < 300; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        room.clock.Advance(1.0 / 30);
        room.engine->Frame();
        room.renderer->GetRenderer().Finish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double cpu = (CpuMilliseconds() - cpuStart) / static_cast<double>(times.size());
    const double mainThread = (CpuMilliseconds(RUSAGE_THREAD) - mainStart) / static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    std::printf(
        "%d parts of 11 avatars, %zu triangles a frame: p50 %.1f ms, p99 %.1f ms, worst %.1f ms; "
        "%.1f ms of CPU a frame on all threads, %.1f ms on this one\n",
        made, room.renderer->LastTriangleCount(), times[times.size() / 2], times[times.size() * 99 / 100], times.back(),
        cpu, mainThread);
    Ulvane::Bench::Figures::Add("parts", made);
    Ulvane::Bench::Figures::Add("frame_p50_ms", times[times.size() / 2]);
    Ulvane::Bench::Figures::Add("frame_p99_ms", times[times.size() * 99 / 100]);
    Ulvane::Bench::Figures::Print("room");
    return 0;
}
