// The desktop program in the garden at 720×1560, drawn in software, on a sandbox of its own:
// the camera's opening flight, the own garden while its flowers grow (a rose sown on the free
// field shows all its stages within a minute), then with a dog bought and sent on patrol, and
// a friend's garden that a dog guards. Reports for each the program's frame work (p50, p99),
// the CPU of its main thread and of the whole program (drawing runs on workers too), its
// resident memory, and the machine's load average, which software drawing on a shared machine
// depends on.
//
//   bench_garden [seconds of each of growth, patrol and visit, default 20] [FOLDER: a shot of each]
#include "BenchPrograms.h"
#include "support/DriverClient.h"
#include "support/ScratchFolder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Ulvane;
using Bench::LoadAverage;
using Bench::Ok;
using Testing::DriverClient;

namespace {

// In layout units, at 2 pixels a unit: a window, and a screen, of 720×1560 pixels.
constexpr const char* kWindowSize = "360x780";
// Where the resting camera shows the free field (3) that the first tap unlocks, in layout units.
constexpr const char* kFreeField = "tap-at 322 470";
// Where it shows the dog house, below the tip over it.
constexpr const char* kDogHouse = "tap-at 34 492";
// The friends ranking lists every sample account by id while nobody has stolen: the third
// row is account 3, whose garden a dog guards.
constexpr int kGuardedRow = 2;

// Runs `seconds` of the program and prints its frame work over them.
void Measure(DriverClient& desktop, const char* phase, double seconds, const char* shotFolder) {
    Ok(desktop, "stats");
    const double cpuBefore = Bench::MainThreadCpuSeconds(desktop.Pid());
    // Drawing in software runs on worker threads too: the whole program's CPU counts them.
    const auto processStat = fmt::format("/proc/{}/stat", desktop.Pid());
    const double processBefore = Bench::CpuSeconds(processStat);
    Ok(desktop, fmt::format("sleep {}", seconds), seconds + 30);
    const auto stats = desktop.Command("stats");
    const double cpu = Bench::MainThreadCpuSeconds(desktop.Pid()) - cpuBefore;
    const double process = Bench::CpuSeconds(processStat) - processBefore;
    std::printf(
        "%s, %.0f s: frame work p50 %.1f ms, p99 %.1f ms; resident %.0f MB; errors %s; main thread %.0f %% "
        "of a core, whole program %.0f %% (load %s)\n",
        phase, seconds, stats.value("frame_ms_p50", -1.0), stats.value("frame_ms_p99", -1.0),
        stats.value("rss_mb", -1.0), stats.contains("errors") ? stats["errors"].dump().c_str() : "?",
        100 * cpu / seconds, 100 * process / seconds, LoadAverage().c_str());
    if (shotFolder != nullptr) {
        Ok(desktop, fmt::format("shot {}/garden_{}.png", shotFolder, phase));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    const char* shots = argc > 2 ? argv[2] : nullptr;
    Testing::ScratchFolder folder;
    DriverClient sandbox(ULVANE_SANDBOX_PROGRAM, {"--port", "0", "--content", ULVANE_CONTENT_FOLDER, "--data",
                                                  (folder.Path() / "sandbox").string()});
    const auto line = sandbox.ReadLine();
    if (!line || !line->starts_with("port ") || sandbox.ReadLine() != "ready") {
        std::fprintf(stderr, "the sandbox does not start:\n%s\n", sandbox.StandardError().c_str());
        return 1;
    }
    const int port = std::stoi(line->substr(5));
    DriverClient desktop(ULVANE_DESKTOP_PROGRAM,
                         {"--headless", "--drive", "--port", std::to_string(port), "--user", "1", "--scene", "garden",
                          "--data", (folder.Path() / "desktop").string(), "--size", kWindowSize});
    if (desktop.ReadLine(120) != R"({"ok":true,"ready":true})" || !Ok(desktop, "wait-for 120 flower_count", 150)) {
        std::fprintf(stderr, "no garden:\n%s\n", desktop.StandardError().c_str());
        return 1;
    }
    // The garden screen comes up as the camera sets off.
    Measure(desktop, "flight", 3, shots);

    // A rose on the free field, once unlocked: a seedling, a bud and a bloom within the minute.
    const bool sown = Ok(desktop, kFreeField) && Ok(desktop, "sleep 2") && Ok(desktop, kFreeField) &&
                      Ok(desktop, "wait-for 10 buy_button") && Ok(desktop, "tap buy_button 0") &&
                      Ok(desktop, "sleep 1");
    if (!sown) {
        std::fprintf(stderr, "no rose was sown; the own garden grows only what it had\n");
    } else if (Ok(desktop, "wait-for 5 sure_button")) {
        // The sowing made seven days in a row: the coupon's dialog is claimed and its toast fades.
        if (Ok(desktop, "tap sure_button")) {
            Ok(desktop, "sleep 3");
        }
    }
    Measure(desktop, "growth", seconds, shots);

    // A dog bought at the dog house and sent on patrol: after its idle clips it walks out.
    const bool patrolling = Ok(desktop, kDogHouse) && Ok(desktop, "wait-for 10 buy_button") &&
                            Ok(desktop, "tap buy_button 0") && Ok(desktop, "wait-for 10 ok_button") &&
                            Ok(desktop, "tap ok_button") && Ok(desktop, "sleep 3") && Ok(desktop, kDogHouse) &&
                            Ok(desktop, "wait-for 10 havebought_button") && Ok(desktop, "tap havebought_button") &&
                            Ok(desktop, "sleep 1");
    if (!patrolling) {
        std::fprintf(stderr, "no dog was sent on patrol\n");
    }
    Measure(desktop, "patrol", seconds, shots);

    // A friend's garden, guarded by a dog of its own.
    const bool visiting = Ok(desktop, "tap stealflowers") && Ok(desktop, "wait-for 10 go_button") &&
                          Ok(desktop, fmt::format("tap go_button {}", kGuardedRow)) &&
                          Ok(desktop, "wait-for 20 backgarden") && Ok(desktop, "sleep 2");
    if (!visiting) {
        std::fprintf(stderr, "the guarded garden did not open\n");
        return 1;
    }
    Measure(desktop, "visit", seconds, shots);
    desktop.Command("quit");
    desktop.WaitForExit(20);
    return 0;
}
