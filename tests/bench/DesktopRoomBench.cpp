// The desktop program in the karaoke room at 720×1560, drawn in software, on a sandbox of its
// own: the warm start to the room screen (later starts, with the packages already on disk),
// then a busy room for a while: the owner sings and types chat lines as fast as the program
// takes them (at most ten a second; the figure says how many), and other members send gifts
// twice a second. Reports the program's frame work (p50, p99), its resident memory, and the
// machine's load average, which software drawing on a shared machine depends on.
//
//   bench_desktop_room [seconds of busy room, default 20]
#include "support/DriverClient.h"
#include "support/ScratchFolder.h"

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Ulvane;
using Testing::DriverClient;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return fmt::format("{} {} {}", one, five, fifteen);
}

std::unique_ptr<DriverClient> Start(int port, const Testing::ScratchFolder& folder) {
    return std::make_unique<DriverClient>(
        ULVANE_DESKTOP_PROGRAM,
        std::vector<std::string>{"--headless", "--drive", "--port", std::to_string(port), "--user", "1", "--data",
                                 (folder.Path() / "desktop").string(), "--size", "720x1560"});
}

// Seconds from the program's start to the room's main screen, or a negative number.
double EnterRoom(DriverClient& desktop, Clock::time_point started) {
    if (desktop.ReadLine(120) != R"({"ok":true,"ready":true})") {
        return -1;
    }
    const auto room = desktop.Command("wait-for 120 more_button", 150);
    return room["ok"] == true ? Since(started) : -1;
}

bool Ok(DriverClient& desktop, const std::string& command, double seconds = 30) {
    const auto answer = desktop.Command(command, seconds);
    if (answer["ok"] != true) {
        std::fprintf(stderr, "'%s': %s\n", command.c_str(), answer.dump().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const double busySeconds = argc > 1 ? std::atof(argv[1]) : 20;
    Testing::ScratchFolder folder;
    DriverClient sandbox(ULVANE_SANDBOX_PROGRAM, {"--port", "0", "--content", ULVANE_CONTENT_FOLDER, "--data",
                                                  (folder.Path() / "sandbox").string()});
    const auto line = sandbox.ReadLine();
    if (!line || !line->starts_with("port ") || sandbox.ReadLine() != "ready") {
        std::fprintf(stderr, "the sandbox does not start:\n%s\n", sandbox.StandardError().c_str());
        return 1;
    }
    const int port = std::stoi(line->substr(5));

    // A cold start fills the package cache; the starts after it are warm.
    std::vector<double> starts;
    for (int run = 0; run < 3; ++run) {
        const auto started = Clock::now();
        auto desktop = Start(port, folder);
        const double seconds = EnterRoom(*desktop, started);
        if (seconds < 0) {
            std::fprintf(stderr, "no room screen:\n%s\n", desktop->StandardError().c_str());
            return 1;
        }
        starts.push_back(seconds);
        desktop->Command("quit");
        desktop->WaitForExit(20);
    }
    std::printf("start to the room screen: cold %.2f s, warm %.2f s and %.2f s (load %s)\n", starts[0], starts[1],
                starts[2], LoadAverage().c_str());

    auto desktop = Start(port, folder);
    if (EnterRoom(*desktop, Clock::now()) < 0) {
        std::fprintf(stderr, "no room screen:\n%s\n", desktop->StandardError().c_str());
        return 1;
    }
    Ok(*desktop, "sleep 3");
    // A song: the first of the song sheet, which the owner then sings; a tap above closes the sheet.
    const bool singing = Ok(*desktop, "tap select_music_button") && Ok(*desktop, "wait-for 10 select_button") &&
                         Ok(*desktop, "tap select_button") && Ok(*desktop, "sleep 1") &&
                         Ok(*desktop, "tap-at 360 200") && Ok(*desktop, "wait 20 00:0");
    Ok(*desktop, "stats");  // the figures below cover the busy room only
    httplib::Client client("127.0.0.1", port);
    const auto began = Clock::now();
    int lines = 0, gifts = 0, refused = 0, refusedGifts = 0;
    const int giftIds[] = {1, 2, 3, 7, 31, 32};
    while (Since(began) < busySeconds) {
        const auto tick = Clock::now();
        if (Ok(*desktop, "tap message_button") && Ok(*desktop, fmt::format("type 第{}句 好听😀🎤", lines))) {
            ++lines;
        } else {
            ++refused;
        }
        // Gifts go by the clock, twice a second, however fast the chat goes.
        if (Since(began) * 2 >= gifts + refusedGifts) {
            const int sender = 2 + gifts % 8;
            const int gift = giftIds[gifts % std::size(giftIds)];
            const nlohmann::json user = {{"id", sender}, {"name", fmt::format("用户{}", sender)}, {"icon", ""}};
            const nlohmann::json body = {{"room", 1},
                                         {"as", sender},
                                         {"command", "/gift/send"},
                                         {"data",
                                          {{"sender", user},
                                           {"receiver", {{"id", 1}, {"name", "房主"}, {"icon", ""}}},
                                           {"gift", {{"id", gift}, {"name", "礼物"}, {"selected_id", 0}}}}}};
            const auto answer = client.Post("/sandbox/push", body.dump(), "application/json");
            (answer && answer->status == 200 ? gifts : refusedGifts) += 1;
        }
        const double spent = Since(tick);
        if (spent < 0.1) {
            desktop->Command(fmt::format("sleep {:.3f}", 0.1 - spent));
        }
    }
    const auto stats = desktop->Command("stats");
    // A line is typed through the program's own keyboard, one frame a step: slow frames slow it.
    const double busy = Since(began);
    std::printf("busy room for %.0f s (%s): %d chat lines, %.1f a second (%d not sent), %d gifts pushed (%d refused)\n",
                busy, singing ? "singing" : "no song started", lines, lines / busy, refused, gifts, refusedGifts);
    std::printf("frame work p50 %.1f ms, p99 %.1f ms; resident %.0f MB; errors %s (load %s)\n",
                stats.value("frame_ms_p50", -1.0), stats.value("frame_ms_p99", -1.0), stats.value("rss_mb", -1.0),
                stats.contains("errors") ? stats["errors"].dump().c_str() : "?", LoadAverage().c_str());
    desktop->Command("quit");
    desktop->WaitForExit(20);
    return 0;
}
