// The live room's picture and sound on a loopback broker, in real time: the owner's camera
// (the moving test picture, 580 × 1280 at 15 frames a second, 910 kbit/s) and microphone to
// one viewer, whose screen takes the latest picture once a frame, 60 times a second.
//  - camera to the viewer's screen: each shown picture's time is read from its own pixels (the
//    test picture's bottom strip fills with the fraction of the second; the sweeping square
//    gives the second within four), so a stale or repeated picture counts as late;
//  - the intervals between the pictures the viewer shows, against the 66.7 ms of 15 a second;
//  - sound against picture: at every whole second of the camera's clock the microphone starts
//    a 100 ms tone burst, the instant the strip starts afresh (the flash). For each burst, how
//    far the viewer hears it behind the moment the viewer shows the flash picture, and behind
//    the picture's own delay (without the wait for the next camera frame).
//  - then the audience's screen as a whole: the desktop program as the owner goes live and a
//    second one watches at 720×1560, drawn in software; the watcher's frame work (p50, p99)
//    and memory while the picture plays.
// Run from a release build: build/release/tests/bench/bench_live [seconds]
#include "BenchDevice.h"
#include "BenchPrograms.h"
#include "platform/base/MainScheduler.h"
#include "platform/channel/ChannelEngine.h"
#include "platform/channel/VideoSurface.h"
#include "platform/media/SineGenerator.h"
#include "platform/media/VideoFrame.h"
#include "sandbox/broker/BrokerProcess.h"

#include "support/DriverClient.h"
#include "support/ScratchFolder.h"

#include <fmt/format.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Ulvane::Platform;
using Ulvane::Bench::BenchDevice;
using Ulvane::Bench::LoadAverage;
using Ulvane::Bench::Ok;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t Owner = 1;
constexpr double BurstSeconds = 0.1;

double Seconds(Clock::time_point at) {
    return std::chrono::duration<double>(at.time_since_epoch()).count();
}

void Report(const char* what, std::vector<double> values) {
    if (values.empty()) {
        fmt::print("{}: none\n", what);
        return;
    }
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) {
        return values[std::min(values.size() - 1,
                               static_cast<std::size_t>(share * static_cast<double>(values.size())))];
    };
    fmt::print("{}, {} samples: min {:.1f}, median {:.1f}, p95 {:.1f}, p99 {:.1f}, max {:.1f} ms\n", what,
               values.size(), values.front(), at(0.5), at(0.95), at(0.99), values.back());
}

// What the test picture's pixels say about when it was taken, in camera seconds.
struct Stamp {
    double fraction = 0;  // of the second, from the bottom strip
    double along = 0;     // of the square's sweep, 0 at the left, 1 at the right
};

std::optional<Stamp> ReadStamp(const VideoFrame& frame) {
    const int w = frame.width;
    const int h = frame.height;
    if (w < 16 || h < 64) {
        return std::nullopt;
    }
    const auto channel = [](std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); };
    // The strip is #FF5543 where filled and #202020 beyond.
    const int strip = std::max(1, h / 32);
    const auto* row = frame.pixels.data() + static_cast<std::size_t>(h - strip / 2 - 1) * w;
    int filled = 0;
    for (int x = 0; x < w; ++x) {
        filled += channel(row[x], 16) > 0x90 && channel(row[x], 8) < 0x90 ? 1 : 0;
    }
    // The square is white on colour bars none of which is white.
    const int side = std::max(2, std::min(w, h) / 4);
    const auto* middle = frame.pixels.data() + static_cast<std::size_t>(h / 2) * w;
    int bestStart = -1, bestLength = 0, start = -1;
    for (int x = 0; x <= w; ++x) {
        const bool white =
            x < w && channel(middle[x], 16) > 0xE0 && channel(middle[x], 8) > 0xE0 && channel(middle[x], 0) > 0xE0;
        if (white && start < 0) {
            start = x;
        } else if (!white && start >= 0) {
            if (x - start > bestLength) {
                bestLength = x - start;
                bestStart = start;
            }
            start = -1;
        }
    }
    if (bestLength < side / 2) {
        return std::nullopt;
    }
    return Stamp{.fraction = static_cast<double>(filled) / w,
                 .along = static_cast<double>(bestStart) / std::max(1, w - side)};
}

// Where the square stands at camera second `seconds` (as the test picture draws it).
double AlongAt(double seconds) {
    const double phase = std::fmod(seconds, 4.0) / 2.0;
    return phase < 1 ? phase : 2 - phase;
}

using Ulvane::Testing::DriverClient;

std::unique_ptr<DriverClient> StartDesktop(int port, const Ulvane::Testing::ScratchFolder& folder, int user) {
    return std::make_unique<DriverClient>(
        ULVANE_DESKTOP_PROGRAM, std::vector<std::string>{"--headless", "--drive", "--port", std::to_string(port),
                                                         "--user", std::to_string(user), "--scene", "live", "--data",
                                                         (folder.Path() / "desktop").string(), "--size", "360x780"});
}

// The owner's program goes live and a viewer's watches for `seconds`; the viewer's frame work.
int WatchInPrograms(double seconds) {
    Ulvane::Testing::ScratchFolder folder;
    DriverClient sandbox(ULVANE_SANDBOX_PROGRAM, {"--port", "0", "--content", ULVANE_CONTENT_FOLDER, "--data",
                                                  (folder.Path() / "sandbox").string()});
    const auto line = sandbox.ReadLine();
    if (!line || !line->starts_with("port ") || sandbox.ReadLine() != "ready") {
        fmt::print(stderr, "the sandbox does not start:\n{}\n", sandbox.StandardError());
        return 1;
    }
    const int port = std::stoi(line->substr(5));
    const auto owner = StartDesktop(port, folder, 1);
    if (owner->ReadLine(120) != R"({"ok":true,"ready":true})" || !Ok(*owner, "wait-for 120 start_button", 150) ||
        !Ok(*owner, "tap start_button") || !Ok(*owner, "wait-for 60 more_button", 70)) {
        return 1;
    }
    const auto viewer = StartDesktop(port, folder, 3);
    if (viewer->ReadLine(120) != R"({"ok":true,"ready":true})" || !Ok(*viewer, "wait-for 120 more_button", 150)) {
        return 1;
    }
    Ok(*viewer, "sleep 3");  // the join's overlay and the first key picture
    Ok(*viewer, "stats");    // the figures count from here
    const auto process = fmt::format("/proc/{}/stat", viewer->Pid());
    const double mainBefore = Ulvane::Bench::MainThreadCpuSeconds(viewer->Pid());
    const double processBefore = Ulvane::Bench::CpuSeconds(process);
    const auto began = Clock::now();
    Ok(*viewer, fmt::format("sleep {}", seconds), seconds + 30);
    const double busy = std::chrono::duration<double>(Clock::now() - began).count();
    const double mainCpu = Ulvane::Bench::MainThreadCpuSeconds(viewer->Pid()) - mainBefore;
    const double processCpu = Ulvane::Bench::CpuSeconds(process) - processBefore;
    const auto stats = viewer->Command("stats");
    if (const char* shots = std::getenv("ULVANE_SHOTS")) {
        // To look at: the picture must lose nothing on its way to the viewer's screen.
        Ok(*viewer, fmt::format("shot {}", (std::filesystem::path(shots) / "live-viewer.png").string()));
    }
    fmt::print("load average: {}\n", LoadAverage());
    fmt::print(
        "the viewer's program at 720x1560 over {:.0f} s: frame work p50 {:.1f} ms, p99 {:.1f} ms, {} MB, "
        "errors {}\n",
        seconds, stats.value("frame_ms_p50", -1.0), stats.value("frame_ms_p99", -1.0), stats.value("rss_mb", -1.0),
        stats.contains("errors") ? stats["errors"].dump() : "?");
    // Less dependent on the machine's load than the frame times: the CPU taken, per second and
    // per frame at 30 frames a second.
    fmt::print("the viewer's CPU: main thread {:.0f} ms/s ({:.1f} ms a frame at 30/s), whole process {:.0f} ms/s\n",
               1000 * mainCpu / busy, 1000 * mainCpu / busy / 30, 1000 * processCpu / busy);
    for (auto* desktop : {viewer.get(), owner.get()}) {
        desktop->Command("quit");
        desktop->WaitForExit(30);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    fmt::print("load average before: {}\n", LoadAverage());
    MainScheduler::Instance().BindToCurrentThread();
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("bench-live-{}", ::getpid());
    {
        Ulvane::Sandbox::BrokerProcess broker(folder, {.accounts = {{"channel-1", "tok-1"}, {"channel-2", "tok-2"}}});
        auto ownerDevice = std::make_unique<BenchDevice>();
        auto viewerDevice = std::make_unique<BenchDevice>();
        auto* ownerSound = ownerDevice.get();
        auto* viewerSound = viewerDevice.get();

        // The camera's clock on the steady clock: camera second s was taken at cameraStart + s.
        std::atomic<double> cameraStart = -1;
        std::mutex mutex;
        std::vector<std::pair<long long, double>> sent;  // burst's whole camera second, when it began
        std::vector<double> heard;
        long long nextBurst = 3;  // camera seconds; the first ones go by while the channel settles
        long long burstLeft = 0;
        SineGenerator tone(1000, 0.5);
        ownerSound->makeInput = [&](float* in, int frames, Clock::time_point now) {
            const double start = cameraStart.load();
            if (burstLeft == 0 && start >= 0 && Seconds(now) >= start + static_cast<double>(nextBurst)) {
                std::lock_guard lock(mutex);
                sent.emplace_back(nextBurst, Seconds(now));
                burstLeft = static_cast<long long>(BurstSeconds * 48000);
                nextBurst = static_cast<long long>(std::floor(Seconds(now) - start)) + 1;
            }
            for (int i = 0; i < frames; ++i) {
                if (burstLeft > 0) {
                    tone.Fill(in + i, 1);
                    --burstLeft;
                } else {
                    in[i] = 0;
                }
            }
        };
        long long quiet = 0;
        viewerSound->seeOutput = [&](const float* out, int frames, Clock::time_point now) {
            for (int i = 0; i < frames; ++i) {
                if (std::abs(out[2 * i]) > 0.1f) {
                    if (quiet > 9600) {
                        std::lock_guard lock(mutex);
                        heard.push_back(Seconds(now));
                    }
                    quiet = 0;
                } else {
                    ++quiet;
                }
            }
        };

        ChannelEngine owner(std::move(ownerDevice));
        ChannelEngine viewer(std::move(viewerDevice));
        owner.Initialise({.appId = "bench", .brokerUrl = broker.Url()});
        viewer.Initialise({.appId = "bench", .brokerUrl = broker.Url()});
        owner.SetVideoEncoderConfiguration({.width = 1280,
                                            .height = 580,
                                            .frameRate = 15,
                                            .bitrate = 910,
                                            .minBitrate = 1,
                                            .orientationMode = OrientationMode::FixedPortrait});
        const double videoEnabled = Seconds(Clock::now());
        owner.EnableVideo();
        owner.JoinChannel("tok-1", "bench-live", Owner,
                          {.clientRole = ClientRole::Broadcaster, .publishCameraTrack = true});
        viewer.JoinChannel("tok-2", "bench-live", 2, {.clientRole = ClientRole::Audience});
        VideoSurface screen;
        screen.SetForUser(Owner, "bench-live", VideoSourceType::Remote);
        screen.SetEnable(true);

        // The camera's start from the owner's own pictures: the capture time (system clock) of
        // each, less the camera second its pixels show.
        const double steadyLessSystem =
            Seconds(Clock::now()) - static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                            std::chrono::system_clock::now().time_since_epoch())
                                                            .count()) /
                                        1e6;
        std::vector<double> starts;
        std::shared_ptr<const VideoFrame> lastLocal;

        struct Shown {
            double at;      // steady seconds
            double camera;  // camera seconds, from the pixels
        };
        std::vector<Shown> shown;
        std::vector<double> frameWork;
        int unreadable = 0, disagreeing = 0;
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        auto nextFrame = Clock::now();
        while (Clock::now() < end) {
            if (auto local = owner.LatestVideoFrame(0); local && local != lastLocal && starts.size() < 20) {
                if (const auto stamp = ReadStamp(*local)) {
                    const double taken = static_cast<double>(local->captureUs) / 1e6 + steadyLessSystem;
                    // The whole seconds from the square; the fraction from the strip.
                    double best = 0, bestError = 2;
                    for (int whole = 0; whole < 4; ++whole) {
                        const double error = std::abs(AlongAt(whole + stamp->fraction) - stamp->along);
                        if (error < bestError) {
                            bestError = error;
                            best = whole + stamp->fraction;
                        }
                    }
                    // The square repeats every four seconds: the camera started with the video.
                    double startAt = taken - best;
                    while (startAt < videoEnabled - 2) {
                        startAt += 4;
                    }
                    starts.push_back(startAt);
                    if (starts.size() == 20) {
                        auto sorted = starts;
                        std::sort(sorted.begin(), sorted.end());
                        cameraStart = sorted[sorted.size() / 2];
                    }
                }
                lastLocal = std::move(local);
            }
            if (Clock::now() >= nextFrame) {
                // One frame of the viewer's screen.
                const auto began = Clock::now();
                MainScheduler::Instance().RunPending();
                owner.Update();
                viewer.Update();
                const bool changed = screen.Update(viewer);
                const auto now = Clock::now();
                frameWork.push_back(std::chrono::duration<double, std::milli>(now - began).count());
                const double start = cameraStart.load();
                if (changed && screen.Frame() && start >= 0) {
                    if (const auto stamp = ReadStamp(*screen.Frame())) {
                        // The latest camera second with this fraction that is not in the future.
                        const double elapsed = Seconds(now) - start;
                        double camera = std::floor(elapsed) + stamp->fraction;
                        if (camera > elapsed) {
                            camera -= 1;
                        }
                        disagreeing += std::abs(AlongAt(camera) - stamp->along) > 0.05 ? 1 : 0;
                        shown.push_back({.at = Seconds(now), .camera = camera});
                    } else {
                        ++unreadable;
                    }
                }
                nextFrame += std::chrono::microseconds(16667);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        fmt::print("load average after: {}\n", LoadAverage());
        const double start = cameraStart.load();
        if (start < 0) {
            fmt::print("the owner's camera never showed a readable picture\n");
            return 1;
        }
        std::vector<double> pictureLatency, intervals, jitter;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i].camera < 2) {
                continue;  // the join settles
            }
            pictureLatency.push_back((shown[i].at - (start + shown[i].camera)) * 1000);
            if (i > 0) {
                intervals.push_back((shown[i].at - shown[i - 1].at) * 1000);
                jitter.push_back(std::abs(intervals.back() - 1000.0 / 15));
            }
        }
        std::vector<double> soundLatency, behindFlash, behindPicture;
        {
            std::lock_guard lock(mutex);
            for (const double when : heard) {
                auto burst = std::upper_bound(sent.begin(), sent.end(), when,
                                              [](double at, const auto& entry) { return at < entry.second; });
                if (burst == sent.begin()) {
                    continue;
                }
                const auto [second, began] = *std::prev(burst);
                const double soundDelay = when - began;
                if (soundDelay > 1) {
                    continue;
                }
                soundLatency.push_back(soundDelay * 1000);
                // The first picture the viewer showed from that second on: the flash.
                const auto flash = std::find_if(shown.begin(), shown.end(), [&](const Shown& picture) {
                    return picture.camera >= static_cast<double>(second);
                });
                if (flash == shown.end()) {
                    continue;
                }
                // Burst and flash at the same instant of the camera's clock.
                const double instant = start + static_cast<double>(second);
                behindFlash.push_back((instant + soundDelay - flash->at) * 1000);
                behindPicture.push_back((soundDelay - (flash->at - (start + flash->camera))) * 1000);
            }
        }
        Report("camera to the viewer's screen (from the pixels)", pictureLatency);
        Report("interval between the viewer's pictures", intervals);
        Report("picture interval off 66.7 ms", jitter);
        Report("viewer's frame work (channel update and picture)", frameWork);
        Report("microphone to the viewer's mixer", soundLatency);
        Report("sound behind the shown flash (negative: ahead)", behindFlash);
        Report("sound behind the picture's own delay (negative: ahead)", behindPicture);
        fmt::print("pictures shown {}, unreadable {}, disagreeing with the clock {}\n", shown.size(), unreadable,
                   disagreeing);
        for (const auto& stats : viewer.RemoteVideo()) {
            fmt::print("viewer: {} pictures received, {} shown, {} dropped\n", stats.receivedFrames,
                       stats.decodedFrames, stats.droppedFrames);
        }
    }
    std::filesystem::remove_all(folder);
    return WatchInPrograms(seconds);
}
