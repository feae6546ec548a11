// How well singing stays in step, at one-way delays of 0, 50 and 150 ms:
//  1. a listener's lyrics position against what the listener hears of the singer;
//  2. a chorus partner's playback against the lead's, from the partner's first correction on.
// The device under test runs the real players on the manual clock over the in-process channel
// hub, with the packed first sample song. The other singer is played here by the rules its
// player follows: its media player plays the same file, its position is read once a frame,
// "setLrcTime" goes out every 999 ms and probes are answered with the playing position. Data
// messages take the delay each way; the sound is taken to arrive with the same delay, since the
// channel delivers the data stream in step with its sender's audio. Frames are 1/30 s and the
// sound device's period is 10 ms.
// Not a CTest case: build/dev/tests/bench/bench_singing
#include "BenchFigures.h"
#include "room/music/players/PlayerFixture.h"

#include "room/core/RTCStreamCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>

namespace Ulvane::Testing {
namespace {

namespace fs = std::filesystem;

const fs::path Songs = fs::path(ULVANE_CONTENT_DIR) / "unity" / "assets" / "songs";
constexpr int SongId = 1001;
constexpr double FrameSeconds = 1.0 / 30;
constexpr int PeriodFrames = 480;  // 10 ms at 48 kHz
constexpr std::int64_t TargetMs = 60;
constexpr double TargetShare = 0.95;

struct Figures {
    std::vector<std::int64_t> errors;  // signed, ms

    // `key` names the figures in the machine-readable line.
    void Print(const std::string& what, const std::string& key) const {
        if (errors.empty()) {
            fmt::print("{}: no samples\n", what);
            return;
        }
        std::vector<std::int64_t> sizes;
        for (const auto error : errors) {
            sizes.push_back(std::abs(error));
        }
        std::ranges::sort(sizes);
        const auto within = std::ranges::count_if(sizes, [](std::int64_t size) { return size <= TargetMs; });
        const double share = static_cast<double>(within) / static_cast<double>(sizes.size());
        double mean = 0;
        for (const auto error : errors) {
            mean += static_cast<double>(error);
        }
        mean /= static_cast<double>(errors.size());
        fmt::print(
            "{}: {} samples; within {} ms: {:.1f} % (target at least {:.0f} %) {}; |error| p50 {} ms, p95 {} ms, "
            "max {} ms; mean signed {:+.1f} ms\n",
            what, sizes.size(), TargetMs, share * 100, TargetShare * 100, share >= TargetShare ? "met" : "MISSED",
            sizes[sizes.size() / 2], sizes[std::min(sizes.size() - 1, sizes.size() * 95 / 100)], sizes.back(), mean);
        Bench::Figures::Add(key + "_within_share", share);
        Bench::Figures::Add(key + "_p95_ms",
                            static_cast<double>(sizes[std::min(sizes.size() - 1, sizes.size() * 95 / 100)]));
    }
};

class SingingBench : public PlayerFixture, public ::testing::WithParamInterface<int> {
protected:
    struct Outgoing {
        double due;
        std::string command;
        nlohmann::json data;
    };

    void SetUp() override {
        PlayerFixture::SetUp();
        playAudio = false;  // the bench plays the devices' sound in 10 ms periods itself
        MakeRoom();
        peer = &AddPeer(PeerId);
        delay = GetParam() / 1000.0;
    }

    // The packed song as a queue entry of `singer`, its files already in the caches.
    ChoosenSongItem Song(int singer, std::optional<int> partner) {
        std::ifstream file(Songs / "songs.json");
        const auto index = nlohmann::json::parse(file)["songs"];
        const auto files = server.Url(fmt::format("/files/songs/{}", SongId));
        ChoosenSongItem item{.song = {.id = SongId,
                                      .name = index[0]["name"],
                                      .url = files + ".mp3",
                                      .duration = index[0]["duration"],
                                      .krc_url = files + ".krc"},
                             .user = {.id = singer, .name = "唱"}};
        if (partner) {
            item.chrous_user = UserItem{.id = *partner, .name = "合"};
        }
        fs::copy_file(Songs / fmt::format("{}.mp3", SongId), item.song.GetAudioPath(),
                      fs::copy_options::overwrite_existing);
        fs::copy_file(Songs / fmt::format("{}.krc", SongId), item.song.GetLyricsPath(),
                      fs::copy_options::overwrite_existing);
        return item;
    }

    double Now() const { return clock.Now(); }
    std::int64_t NowMs() const { return std::llround(clock.Now() * 1000); }

    // The other singer's copy of the song, open and ready to play.
    void OpenRemote(const ChoosenSongItem& item) {
        remote.Open(item.song.GetAudioPath());
        ASSERT_TRUE(PollUntil([&] {
            remote.Update();
            return remote.State() == Platform::MediaPlayerState::OpenCompleted;
        }));
    }

    static void Play(Platform::MediaPlayer& media) {
        std::vector<float> out(PeriodFrames * 2);
        if (media.State() == Platform::MediaPlayerState::Playing) {
            PollUntil([&] { return media.BufferedFrames() >= PeriodFrames || media.IsDecodedToEnd(); }, 0.5);
        }
        media.Render(out.data(), PeriodFrames);
    }

    // 10 ms of sound on both devices, and a frame whenever one is due.
    void Tick() {
        clock.Advance(0.01);
        Play(remote);
        if (rtc->MediaPlayer() != nullptr) {
            Play(*rtc->MediaPlayer());
        }
        history.emplace_back(Now(), remote.Position());
        if (Now() + 1e-9 >= nextFrame) {
            nextFrame += FrameSeconds;
            Frame();
        }
    }

    void Frame() {
        remote.Update();
        if (onFrame) {
            onFrame();
        }
        while (!outgoing.empty() && outgoing.front().due <= Now() + 1e-9) {
            const bool playing =
                rtc->MediaPlayer() != nullptr && rtc->MediaPlayer()->State() == Platform::MediaPlayerState::Playing;
            if (outgoing.front().command == RTCStreamCommand::ChorusReplayTestDelay && playing && firstUsedAnswer < 0) {
                firstUsedAnswer = Now();
            }
            peer->Send(outgoing.front().command, outgoing.front().data);
            outgoing.pop_front();
        }
        peer->Update();
        for (; seen < peer->received.size(); ++seen) {
            incoming.push_back({Now() + delay, peer->received[seen].command, peer->received[seen].data});
        }
        while (!incoming.empty() && incoming.front().due <= Now() + 1e-9) {
            if (onMessage) {
                onMessage(incoming.front().command, incoming.front().data);
            }
            incoming.pop_front();
        }
        Platform::MainScheduler::Instance().RunPending();
    }

    void Send(const std::string& command, nlohmann::json data) {
        outgoing.push_back({Now() + delay, command, std::move(data)});
    }

    // What the other singer's playback was at `time`, between the 10 ms periods.
    double RemoteAt(double time) const {
        const auto after = std::ranges::lower_bound(history, time, {}, &std::pair<double, std::int64_t>::first);
        if (after == history.begin() || after == history.end()) {
            return after == history.end() ? static_cast<double>(history.back().second)
                                          : static_cast<double>(history.front().second);
        }
        const auto& [t1, p1] = *after;
        const auto& [t0, p0] = *(after - 1);
        return static_cast<double>(p0) + (static_cast<double>(p1 - p0)) * (time - t0) / (t1 - t0);
    }

    Figures Listener() {
        const auto item = Song(PeerId, std::nullopt);
        MakeCurrent(item);
        songs->CreateMusicPlayer(item, events, false);
        EXPECT_TRUE(FramesUntil([&] { return events->Has("playing"); }, 4));
        OpenRemote(item);
        nextFrame = Now();
        remote.Play();
        double nextPublish = -1;
        onFrame = [&] {
            // The singer's player publishes the position its media player last reported.
            if (remote.State() == Platform::MediaPlayerState::Playing && Now() + 1e-9 >= nextPublish) {
                nextPublish = nextPublish < 0 ? Now() + 0.999 : nextPublish + 0.999;
                Send(std::string(RTCStreamCommand::LrcTime),
                     {{"lrcId", std::to_string(SongId)}, {"duration", remote.Duration()}, {"time", remote.Position()}});
            }
        };
        Figures figures;
        std::size_t reported = events->positions.size();
        const double end = Now() + static_cast<double>(remote.Duration()) / 1000 - 0.2;
        while (Now() < end) {
            Tick();
            for (; reported < events->positions.size(); ++reported) {
                const double heard = RemoteAt(Now() - delay);
                figures.errors.push_back(std::llround(static_cast<double>(events->positions[reported]) - heard));
            }
        }
        onFrame = nullptr;
        return figures;
    }

    // Before the partner's first correction (its start waits a fixed second after the lead's
    // word, which arrives late by the delay), and after it.
    std::pair<Figures, Figures> Chorus() {
        const auto item = Song(PeerId, OwnId);
        MakeCurrent(item);
        OpenRemote(item);
        nextFrame = Now();
        double joinAt = -1;
        double startAt = -1;
        onMessage = [&](const std::string& command, const nlohmann::json& data) {
            if (command == RTCStreamCommand::ChorusReady && joinAt < 0) {
                joinAt = Now() + 0.2;  // the chorus token and the music connection's join
            } else if (command == RTCStreamCommand::ChorusTestDelay) {
                Send(std::string(RTCStreamCommand::ChorusReplayTestDelay),
                     {{"testDelayTime", data["time"]}, {"time", NowMs()}, {"position", remote.Position()}});
            }
        };
        onFrame = [&] {
            if (joinAt >= 0 && Now() + 1e-9 >= joinAt) {
                joinAt = 1e9;
                Send(std::string(RTCStreamCommand::ChorusMusicPlay),
                     {{"songId", SongId}, {"userId", PeerId}, {"localUid", MusicUid}});
                startAt = Now() + MultipleMusicPlayer::PLAY_WAIT / 1000.0;
            }
            if (startAt >= 0 && Now() + 1e-9 >= startAt) {
                startAt = -1;
                remote.Play();
            }
        };
        songs->CreateMusicPlayer(item, events, false);
        auto* media = rtc->MediaPlayer();
        std::pair<Figures, Figures> figures;
        double nextSample = 0;
        double end = 1e9;
        while (Now() < end) {
            Tick();
            const bool lead = remote.State() == Platform::MediaPlayerState::Playing;
            if (lead && end > 1e8) {
                end = Now() + static_cast<double>(remote.Duration()) / 1000 - 0.5;
            }
            if (lead && media->State() == Platform::MediaPlayerState::Playing && Now() >= nextSample) {
                nextSample = Now() + 0.05;
                // The answer is taken in the frame that delivers it.
                const bool corrected = firstUsedAnswer >= 0 && Now() > firstUsedAnswer + 1e-9;
                (corrected ? figures.second : figures.first).errors.push_back(media->Position() - remote.Position());
            }
        }
        onFrame = nullptr;
        onMessage = nullptr;
        return figures;
    }

    Platform::MediaPlayer remote{7};
    Peer* peer = nullptr;
    double delay = 0;
    double nextFrame = 0;
    double firstUsedAnswer = -1;  // when the first probe answer reached a playing partner
    std::deque<Outgoing> outgoing;
    std::deque<Outgoing> incoming;
    std::size_t seen = 0;
    std::vector<std::pair<double, std::int64_t>> history;
    std::function<void()> onFrame;
    std::function<void(const std::string&, const nlohmann::json&)> onMessage;
};

TEST_P(SingingBench, ListenerLyricsAgainstWhatTheListenerHears) {
    Listener().Print(fmt::format("listener lyrics, one-way delay {} ms", GetParam()),
                     fmt::format("listener_{}ms", GetParam()));
}

TEST_P(SingingBench, ChorusPartnerAgainstTheLead) {
    const auto [before, after] = Chorus();
    before.Print(fmt::format("chorus partner before its first correction, one-way delay {} ms", GetParam()),
                 fmt::format("chorus_before_{}ms", GetParam()));
    after.Print(fmt::format("chorus partner after its first correction, one-way delay {} ms", GetParam()),
                fmt::format("chorus_after_{}ms", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(OneWayDelayMs, SingingBench, ::testing::Values(0, 50, 150));

// The figures of every case, as one line once all have run.
class PrintFigures : public ::testing::Environment {
public:
    void TearDown() override { Bench::Figures::Print("singing"); }
};
[[maybe_unused]] const auto* const printFigures = ::testing::AddGlobalTestEnvironment(new PrintFigures);

}  // namespace
}  // namespace Ulvane::Testing
