// The desktop program in the karaoke room at 720×1560, drawn in software, on a sandbox of its
// own: the warm start to the room screen (later starts, with the packages already on disk),
// then a busy room for a while: the owner sings and types a line now and then, two other
// members chat ten lines a second between them through the broker, and others send gifts
// twice a second. Reports the program's frame work (p50, p99), its resident memory, and the
// machine's load average, which software drawing on a shared machine depends on.
//
//   bench_desktop_room [seconds of busy room, default 20] [FILE.png: the room at the end]
#include "BenchPrograms.h"
#include "platform/base/MainScheduler.h"
#include "platform/messaging/MessagingClient.h"
#include "support/DriverClient.h"
#include "support/ScratchFolder.h"

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Ulvane;
using Bench::LoadAverage;
using Bench::Ok;
using Testing::DriverClient;

namespace {

using Clock = std::chrono::steady_clock;

// In layout units, at 2 pixels a unit: a window, and a screen, of 720×1560 pixels.
constexpr const char* kWindowSize = "360x780";
constexpr int kRoom = 101;  // the sandbox's karaoke room, owned by account 1
constexpr const char* kGroup = "ulvane_room_101";

int IdOfNumber(int number) {
    return 10000 + number;  // the sandbox's sample account ids
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::unique_ptr<DriverClient> Start(int port, const Testing::ScratchFolder& folder) {
    return std::make_unique<DriverClient>(
        ULVANE_DESKTOP_PROGRAM,
        std::vector<std::string>{"--headless", "--drive", "--port", std::to_string(port), "--user", "1", "--data",
                                 (folder.Path() / "desktop").string(), "--size", kWindowSize});
}

// Seconds from the program's start to the room's main screen, or a negative number.
double EnterRoom(DriverClient& desktop, Clock::time_point started) {
    if (desktop.ReadLine(120) != R"({"ok":true,"ready":true})") {
        return -1;
    }
    const auto room = desktop.Command("wait-for 120 more_button", 150);
    return room["ok"] == true ? Since(started) : -1;
}

struct CpuUse {
    double process = 0, mainThread = 0;
};

CpuUse CpuOf(int pid) {
    return {.process = Bench::CpuSeconds(fmt::format("/proc/{}/stat", pid)),
            .mainThread = Bench::MainThreadCpuSeconds(pid)};
}

// What the song screen shows while nobody sings.
constexpr const char* kNoSong = "当前无人点歌";

bool Shows(DriverClient& desktop, const std::string& text) {
    return desktop.Command(fmt::format("wait 0 {}", text))["ok"] == true;
}

nlohmann::json Data(const httplib::Result& answer) {
    if (!answer || answer->status != 200) {
        return nullptr;
    }
    return nlohmann::json::parse(answer->body, nullptr, false)["data"];
}

// Runs the main thread's posted work until `future` is ready or a few seconds have passed.
template <typename T>
bool Settle(const Platform::Future<T>& future) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!future.IsReady() && Clock::now() < deadline) {
        Platform::MainScheduler::Instance().RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return future.IsReady() && future.Get().Ok();
}

// Account `number` in the room's messaging group, as another member's phone would be.
std::unique_ptr<Platform::MessagingClient> Chatter(httplib::Client& client, int number) {
    const auto hosts = Data(client.Get("/sandbox/hosts"));
    const auto token = Data(client.Post("/sandbox/login", nlohmann::json{{"user", number}}.dump(), "application/json"));
    if (hosts.is_null() || token.is_null()) {
        return nullptr;
    }
    const auto login =
        Data(client.Get("/karaoke/karaoke/user/login", {{"Authorization", token["token"].get<std::string>()}}));
    if (login.is_null()) {
        return nullptr;
    }
    auto messaging = std::make_unique<Platform::MessagingClient>();
    if (!messaging->Initialise({.appId = hosts["im_app_id"], .brokerUrl = hosts["im_broker_url"]}).Ok()) {
        return nullptr;
    }
    messaging->SetProfile({.name = fmt::format("歌友{}", number), .icon = ""});
    if (!Settle(messaging->Login(std::to_string(IdOfNumber(number)), login["sig"])) ||
        !Settle(messaging->JoinGroup(kGroup))) {
        return nullptr;
    }
    return messaging;
}

}  // namespace

int main(int argc, char** argv) {
    Platform::MainScheduler::Instance().BindToCurrentThread();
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
    // Songs: the first three of the song sheet, which the owner then sings one after another
    // (a sample song lasts about half a minute); a tap above closes the sheet.
    bool singing = Ok(*desktop, "tap select_music_button") && Ok(*desktop, "wait-for 10 select_button") &&
                   Ok(*desktop, "tap select_button") && Ok(*desktop, "sleep 1");
    for (int song = 1; singing && song < 3; ++song) {
        if (Ok(*desktop, fmt::format("tap select_button {}", song))) {
            Ok(*desktop, "sleep 0.5");
        }
    }
    singing = singing && Ok(*desktop, "tap-at 180 100") && Ok(*desktop, "sleep 2") && !Shows(*desktop, kNoSong);
    httplib::Client client("127.0.0.1", port);
    std::vector<std::unique_ptr<Platform::MessagingClient>> chatters;
    for (const int number : {3, 4}) {
        if (auto chatter = Chatter(client, number)) {
            chatters.push_back(std::move(chatter));
        } else {
            std::fprintf(stderr, "account %d cannot chat in the room\n", number);
            return 1;
        }
    }
    Ok(*desktop, "stats");  // the figures below cover the busy room only
    const auto cpuBefore = CpuOf(desktop->Pid());
    const auto began = Clock::now();
    int lines = 0, typed = 0, gifts = 0, refused = 0, refusedGifts = 0;
    const int giftIds[] = {1, 2, 3, 7, 31, 32};
    std::vector<Platform::Future<Platform::MessagingResult>> sent;
    while (Since(began) < busySeconds) {
        const auto tick = Clock::now();
        // Ten lines a second by the clock, from the other members in turn.
        while (lines < Since(began) * 10) {
            auto& chatter = *chatters[static_cast<std::size_t>(lines) % chatters.size()];
            sent.push_back(chatter.SendText(kGroup, fmt::format("第{}句 好听😀🎤 加油", lines)));
            ++lines;
        }
        // The owner types a line every two seconds through the program's own keyboard.
        if (Since(began) >= typed * 2.0) {
            if (Ok(*desktop, "tap message_button") && Ok(*desktop, fmt::format("type 我来了{} 谢谢大家🌹", typed))) {
                ++typed;
            } else {
                ++refused;
                ++typed;
            }
        }
        // Gifts go by the clock, twice a second, as the back end announces them.
        while (Since(began) * 2 >= gifts + refusedGifts) {
            const int sender = IdOfNumber(2 + (gifts + refusedGifts) % 8);
            const int gift = giftIds[gifts % std::size(giftIds)];
            const nlohmann::json user = {{"id", sender}, {"name", fmt::format("用户{}", sender)}, {"icon", ""}};
            const nlohmann::json body = {{"room", kRoom},
                                         {"as", "service"},
                                         {"command", "/gift/send"},
                                         {"data",
                                          {{"sender", user},
                                           {"receiver", {{"id", IdOfNumber(1)}, {"name", "房主"}, {"icon", ""}}},
                                           {"gift", {{"id", gift}, {"name", "礼物"}, {"selected_id", 0}}}}}};
            const auto answer = client.Post("/sandbox/push", body.dump(), "application/json");
            (answer && answer->status == 200 ? gifts : refusedGifts) += 1;
        }
        Platform::MainScheduler::Instance().RunPending();
        const double spent = Since(tick);
        if (spent < 0.02) {
            std::this_thread::sleep_for(std::chrono::duration<double>(0.02 - spent));
        }
    }
    const auto stats = desktop->Command("stats");
    const auto cpuAfter = CpuOf(desktop->Pid());
    const bool sungThrough = singing && !Shows(*desktop, kNoSong);
    if (argc > 2) {
        Ok(*desktop, fmt::format("shot {}", argv[2]));
    }
    const double busy = Since(began);
    Platform::MainScheduler::Instance().RunPending();
    const auto taken =
        std::ranges::count_if(sent, [](const auto& future) { return future.IsReady() && future.Get().Ok(); });
    std::printf(
        "busy room for %.0f s (%s): %d chat lines from two members, %.1f a second (%ld taken by the broker), "
        "%d typed by the owner (%d not), %d gifts pushed (%d refused)\n",
        busy,
        sungThrough ? "singing throughout"
        : singing   ? "the songs ended before"
                    : "no song started",
        lines, lines / busy, static_cast<long>(taken), typed - refused, refused, gifts, refusedGifts);
    std::printf("frame work p50 %.1f ms, p99 %.1f ms; resident %.0f MB; errors %s (load %s)\n",
                stats.value("frame_ms_p50", -1.0), stats.value("frame_ms_p99", -1.0), stats.value("rss_mb", -1.0),
                stats.contains("errors") ? stats["errors"].dump().c_str() : "?", LoadAverage().c_str());
    // Less dependent on the machine's load than the frame times: the share of a core taken.
    std::printf("CPU while busy: main thread %.0f %% of a core, the whole program %.0f %% (drawing threads included)\n",
                100 * (cpuAfter.mainThread - cpuBefore.mainThread) / busy,
                100 * (cpuAfter.process - cpuBefore.process) / busy);
    // Per frame, the steadiest figure of all: it moves neither with the load nor with the frame rate.
    const double frames = std::max(1.0, stats.value("frames", 0.0));
    std::printf("CPU a frame over %.0f frames: main thread %.1f ms, the whole program %.1f ms\n", frames,
                1000 * (cpuAfter.mainThread - cpuBefore.mainThread) / frames,
                1000 * (cpuAfter.process - cpuBefore.process) / frames);
    chatters.clear();
    desktop->Command("quit");
    desktop->WaitForExit(20);
    return 0;
}
