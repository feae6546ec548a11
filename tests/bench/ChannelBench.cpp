// Sound through the channel on a loopback broker, with real-time devices:
//  1. latency from a sample entering one microphone to leaving the other's mixer;
//  2. eight people speaking for 60 s (each hears the other seven), counting gaps.
// Run from a release build: build/release/tests/bench/bench_channel [seconds]
#include "BenchDevice.h"
#include "BenchFigures.h"
#include "platform/base/MainScheduler.h"
#include "platform/channel/ChannelEngine.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioFormat.h"
#include "platform/media/SineGenerator.h"
#include "sandbox/broker/BrokerProcess.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace Ulvane::Platform;
using Clock = std::chrono::steady_clock;

using Ulvane::Bench::BenchDevice;

// One participant: its channel engine and the simulated device under it. Join hands the device to
// the engine, so `device` is a borrowed pointer that must not be used once `engine` is gone.
struct Member {
    std::uint32_t uid;
    BenchDevice* device;
    std::unique_ptr<ChannelEngine> engine;
};

Member Join(std::uint32_t uid) {
    auto device = std::make_unique<BenchDevice>();
    // Braced initialisers run left to right, so `device.get()` is read before the move empties
    // `device`. Reordering Member's fields would break this.
    Member member{uid, device.get(), std::make_unique<ChannelEngine>(std::move(device))};
    return member;
}

// Joins the member to the shared room as a broadcaster. The token has to match an account given to
// the broker in main, which covers uids 1 to 8.
void Start(const Ulvane::Sandbox::BrokerProcess& broker, Member& member) {
    member.engine->Initialise({.appId = "bench", .brokerUrl = broker.Url()});
    member.engine->JoinChannel(fmt::format("tok-{}", member.uid), "bench-room", member.uid,
                               {.clientRole = ClientRole::Broadcaster});
}

// The main thread's frames, at about 60 a second, for `seconds`.
void RunFrames(std::vector<Member>& members, double seconds) {
    // The deadline is checked only between frames, so a run may go over by one frame; zero or
    // negative seconds return at once.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        MainScheduler::Instance().RunPending();
        for (auto& member : members) {
            member.engine->Update();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Member 1 plays bursts and member 2 listens. The device callbacks note the times, which are
// paired up once the run is over.
void Latency(const Ulvane::Sandbox::BrokerProcess& broker) {
    std::vector<Member> members;
    members.push_back(Join(1));
    members.push_back(Join(2));
    // Bursts of 100 ms of 1 kHz every 500 ms; the time each burst's first sample came in.
    std::mutex mutex;
    std::vector<Clock::time_point> sent;
    std::vector<Clock::time_point> heard;
    // Counts samples across callbacks, so a burst may straddle two periods. At 48,000 samples a
    // second, 24,000 are the 500 ms cycle and 4,800 the 100 ms burst.
    long long captured = 0;
    SineGenerator tone(1000, 0.5);
    members[0].device->makeInput = [&](float* in, int frames, Clock::time_point now) {
        for (int i = 0; i < frames; ++i, ++captured) {
            const long long inBurst = captured % 24000;
            if (inBurst < 4800) {
                tone.Fill(in + i, 1);
                // Bursts in the first two seconds (96,000 samples) are played but not recorded,
                // which leaves out the time of joining.
                if (inBurst == 0 && captured >= 48000 * 2) {
                    std::lock_guard lock(mutex);
                    sent.push_back(now);  // the whole period came in now
                }
            } else {
                in[i] = 0;
            }
        }
    };
    long long quiet = 0;
    members[1].device->seeOutput = [&](const float* out, int frames, Clock::time_point now) {
        for (int i = 0; i < frames; ++i) {
            // Output is interleaved in pairs, and only the first sample of each pair is examined.
            if (std::abs(out[2 * i]) > 0.1f) {
                // A burst counts as new only after more than 9,600 quiet samples (200 ms). The
                // tone's own zero crossings last a few samples and never reach that, while the 400
                // ms pause between bursts does.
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
    // Both callbacks are set before any engine starts.
    for (auto& member : members) {
        Start(broker, member);
    }
    RunFrames(members, 14);
    // The callbacks hold references to locals declared after `members`, which would be destroyed
    // before it. Clearing here ends the devices first, and `sent` and `heard` are then read
    // without the lock.
    members.clear();
    std::vector<double> latencies;
    // Pair each burst heard with the latest one sent before it.
    for (const auto& when : heard) {
        // `sent` is in time order, as the search requires. With bursts sent at 2000 and 2500 ms
        // and one heard at 2080, the search lands on 2500 and the step back gives 2000: 80 ms.
        // This takes the delay to be shorter than the 500 ms cycle.
        const auto before = std::upper_bound(sent.begin(), sent.end(), when);
        // Sounds heard before the first recorded burst have no partner and are skipped.
        if (before != sent.begin()) {
            latencies.push_back(Ms(when - *std::prev(before)));
        }
    }
    std::sort(latencies.begin(), latencies.end());
    // Without a pair no latency figures are added, so the printed line lacks both names.
    if (latencies.empty()) {
        fmt::print("latency: nothing heard\n");
        return;
    }
    fmt::print("microphone to mixer, {} bursts: min {:.1f} ms, median {:.1f} ms, max {:.1f} ms\n", latencies.size(),
               latencies.front(), latencies[latencies.size() / 2], latencies.back());
    // For an even count this is the upper of the two middle values: index 12 of 24.
    Ulvane::Bench::Figures::Add("latency_median_ms", latencies[latencies.size() / 2]);
    Ulvane::Bench::Figures::Add("latency_max_ms", latencies.back());
}

void EightSpeakers(const Ulvane::Sandbox::BrokerProcess& broker, double seconds) {
    std::vector<Member> members;
    std::vector<std::unique_ptr<SineGenerator>> tones;
    for (std::uint32_t uid = 1; uid <= 8; ++uid) {
        members.push_back(Join(uid));
        // Each speaker has a pitch of its own, from 250 Hz for uid 1 to 600 Hz for uid 8.
        tones.push_back(std::make_unique<SineGenerator>(200.0 + 50.0 * uid, 0.3));
        // The vector holds pointers, so the generator stays in place when `tones` grows and the
        // raw pointer remains good.
        auto* generator = tones.back().get();
        members.back().device->makeInput = [generator](float* in, int frames, Clock::time_point) {
            generator->Fill(in, frames);
        };
    }
    for (auto& member : members) {
        Start(broker, member);
    }
    RunFrames(members, 3);  // joined, and every jitter buffer filled
    // The counters are running totals; this snapshot is subtracted later so that joining and
    // buffer filling do not count.
    const auto before = [&] {
        std::vector<RemoteAudioStats> all;
        for (auto& member : members) {
            for (const auto& stats : member.engine->RemoteAudio()) {
                all.push_back(stats);
            }
        }
        return all;
    }();
    RunFrames(members, seconds);
    std::uint64_t received = 0;
    std::uint64_t gaps = 0;
    std::uint64_t dropped = 0;
    int streams = 0;
    int gapStreams = 0;
    std::size_t index = 0;
    for (auto& member : members) {
        for (const auto& stats : member.engine->RemoteAudio()) {
            // Streams are matched with the snapshot by position, which relies on the same members
            // and streams coming in the same order. Positions past its end start from zero.
            const auto& start = index < before.size() ? before[index] : RemoteAudioStats{};
            ++index;
            ++streams;
            received += stats.receivedFrames - start.receivedFrames;
            dropped += stats.droppedFrames - start.droppedFrames;
            const auto streamGaps = stats.gapFrames - start.gapFrames;
            gaps += streamGaps;
            gapStreams += streamGaps > 0 ? 1 : 0;
        }
    }
    // Each stream should bring 50 frames a second: 8 × 7 = 56 streams over 60 s make 168,000. Only
    // streams present at the end count, so a missing one shows in the stream count, not in the
    // share.
    const double expected = streams * seconds * 50;
    fmt::print(
        "eight speakers for {:.0f} s: {} streams, {} frames received of about {:.0f}, {} dropped, "
        "{} gap frames (in {} streams)\n",
        seconds, streams, received, expected, dropped, gaps, gapStreams);
    Ulvane::Bench::Figures::Add("speakers_seconds", seconds);
    Ulvane::Bench::Figures::Add("speakers_streams", streams);
    Ulvane::Bench::Figures::Add("speakers_received_share", expected > 0 ? static_cast<double>(received) / expected : 0);
    Ulvane::Bench::Figures::Add("speakers_gap_frames", static_cast<double>(gaps));
    Ulvane::Bench::Figures::Add("speakers_dropped_frames", static_cast<double>(dropped));
    // The input callbacks use generators owned by `tones`, which is destroyed before `members`;
    // the engines and devices therefore go first.
    members.clear();
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number gives 0 seconds, and the received share is then reported as 0.
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    MainScheduler::Instance().BindToCurrentThread();
    // The process id keeps runs at the same time in separate folders.
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("bench-channel-{}", ::getpid());
    std::vector<Ulvane::Sandbox::BrokerAccount> accounts;
    for (int uid = 1; uid <= 8; ++uid) {
        accounts.push_back({fmt::format("channel-{}", uid), fmt::format("tok-{}", uid)});
    }
    {
        // The inner block ends the broker before its folder is removed.
        Ulvane::Sandbox::BrokerProcess broker(folder, {.accounts = accounts});
        Latency(broker);
        EightSpeakers(broker, seconds);
    }
    std::filesystem::remove_all(folder);
    Ulvane::Bench::Figures::Print("channel");
    return 0;
}
