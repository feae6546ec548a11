// The live room's picture and sound on a loopback broker, in real time: the owner's camera
// (the moving test picture, 580 × 1280 at 15 frames a second, 910 kbit/s) and microphone
// (a 1 kHz burst every 500 ms) to one viewer.
//  - camera to the viewer's latest picture, from each picture's capture time;
//  - the intervals between the viewer's pictures, against the 66.7 ms of 15 a second;
//  - microphone to the viewer's mixer, and how far the sound runs behind the picture.
// Run from a release build: build/release/tests/bench/bench_live [seconds]
#include "BenchDevice.h"
#include "platform/base/MainScheduler.h"
#include "platform/channel/ChannelEngine.h"
#include "platform/media/SineGenerator.h"
#include "platform/media/VideoFrame.h"
#include "sandbox/broker/BrokerProcess.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace Ulvane::Platform;
using Ulvane::Bench::BenchDevice;
using Clock = std::chrono::steady_clock;

std::uint64_t NowMicros() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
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

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    MainScheduler::Instance().BindToCurrentThread();
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("bench-live-{}", ::getpid());
    {
        Ulvane::Sandbox::BrokerProcess broker(folder, {.accounts = {{"channel-1", "tok-1"}, {"channel-2", "tok-2"}}});
        auto ownerDevice = std::make_unique<BenchDevice>();
        auto viewerDevice = std::make_unique<BenchDevice>();
        auto* ownerSound = ownerDevice.get();
        auto* viewerSound = viewerDevice.get();

        std::mutex mutex;
        std::vector<Clock::time_point> sent;
        std::vector<Clock::time_point> heard;
        long long captured = 0;
        SineGenerator tone(1000, 0.5);
        ownerSound->makeInput = [&](float* in, int frames, Clock::time_point now) {
            for (int i = 0; i < frames; ++i, ++captured) {
                const long long inBurst = captured % 24000;
                if (inBurst < 4800) {
                    tone.Fill(in + i, 1);
                    if (inBurst == 0 && captured >= 48000 * 2) {
                        std::lock_guard lock(mutex);
                        sent.push_back(now);
                    }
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
                        heard.push_back(now);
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
        owner.EnableVideo();
        owner.JoinChannel("tok-1", "bench-live", 1,
                          {.clientRole = ClientRole::Broadcaster, .publishCameraTrack = true});
        viewer.JoinChannel("tok-2", "bench-live", 2, {.clientRole = ClientRole::Audience});

        std::vector<double> pictureLatency;
        std::vector<double> intervals;
        std::shared_ptr<const VideoFrame> last;
        Clock::time_point lastArrival{};
        const auto warm = Clock::now() + std::chrono::seconds(2);
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        auto nextFrame = Clock::now();
        while (Clock::now() < end) {
            // The main thread's frames at 60 a second; pictures are looked for every millisecond.
            if (Clock::now() >= nextFrame) {
                MainScheduler::Instance().RunPending();
                owner.Update();
                viewer.Update();
                nextFrame += std::chrono::microseconds(16667);
            }
            if (auto picture = viewer.LatestVideoFrame(1); picture && picture != last) {
                const auto now = Clock::now();
                if (now > warm) {
                    pictureLatency.push_back(static_cast<double>(NowMicros() - picture->captureUs) / 1000.0);
                    if (lastArrival != Clock::time_point{}) {
                        intervals.push_back(Ms(now - lastArrival));
                    }
                }
                lastArrival = now;
                last = std::move(picture);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::vector<double> soundLatency;
        {
            std::lock_guard lock(mutex);
            for (const auto& when : heard) {
                const auto before = std::upper_bound(sent.begin(), sent.end(), when);
                if (before != sent.begin()) {
                    soundLatency.push_back(Ms(when - *std::prev(before)));
                }
            }
        }
        std::vector<double> jitter;
        for (const double interval : intervals) {
            jitter.push_back(std::abs(interval - 1000.0 / 15));
        }
        Report("camera to the viewer's picture", pictureLatency);
        Report("picture interval", intervals);
        Report("picture interval off 66.7 ms", jitter);
        Report("microphone to the viewer's mixer", soundLatency);
        if (!pictureLatency.empty() && !soundLatency.empty()) {
            std::sort(pictureLatency.begin(), pictureLatency.end());
            std::sort(soundLatency.begin(), soundLatency.end());
            fmt::print("sound behind the picture, medians: {:.1f} ms\n",
                       soundLatency[soundLatency.size() / 2] - pictureLatency[pictureLatency.size() / 2]);
        }
        for (const auto& stats : viewer.RemoteVideo()) {
            fmt::print("viewer: {} pictures received, {} shown, {} dropped\n", stats.receivedFrames,
                       stats.decodedFrames, stats.droppedFrames);
        }
    }
    std::filesystem::remove_all(folder);
    return 0;
}
