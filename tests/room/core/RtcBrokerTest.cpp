/*
 * Runs two RtcManagers against a real broker process and checks that a command and a sung tone get
 * from one to the other. Join builds a peer with its own hand-stepped sound device and waits until
 * it is in the channel; Sing then pushes tone frames in at the singer and plays them out at the
 * listener. The test reads the result from the listener's registered handler and from the samples
 * its device played. Both peers refer to the one room, which therefore has to outlive them.
 */
#include "room/core/ManagersFixture.h"
#include "room/core/RTCStreamCommandActionOf.h"
#include "room/core/RTCStreamMessagePlayMusic.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RtcManager.h"

#include "platform/base/Clock.h"
#include "platform/channel/ChannelEngine.h"
#include "platform/media/AudioFormat.h"
#include "platform/media/SineGenerator.h"
#include "sandbox/broker/BrokerProcess.h"
#include "support/FakeAudioDevice.h"

#include <cmath>
#include <deque>
#include <span>

namespace Ulvane::Testing {
namespace {

constexpr int Frame = Platform::AudioFormat::FrameSamples;

struct JoinWatch final : RtcManager::Callback {
    void JoinChannelSuccess(const RtcConnection&) override { ++joins; }
    int joins = 0;
};

// Two rooms' channel managers of one room on a broker of our own, each on a sound card stepped
// by hand; the managers drain their engines on their own frame timers, in real time.
class RtcBrokerTest : public ManagersFixture {
protected:
    struct Peer {
        std::uint32_t uid = 0;
        // Not owned here: the device belongs to the engine, and the engine to the manager, so this
        // pointer is good only as long as `manager` lives.
        FakeAudioDevice* device = nullptr;
        std::unique_ptr<RtcManager> manager;
        std::shared_ptr<JoinWatch> joins = std::make_shared<JoinWatch>();

        // Frames received from one sender. A sender that is not listed gives 0, the same as one
        // that has sent nothing yet, so callers can compare counts from the start.
        std::uint64_t Received(std::uint32_t from) const {
            for (const auto& stats : manager->RtcEngine()->RemoteAudio()) {
                if (stats.uid == from) {
                    return stats.receivedFrames;
                }
            }
            return 0;
        }
    };

    // Join makes its token from the uid, so uids 1 and 2 are the ones that have an account on this
    // broker.
    RtcBrokerTest() : broker(folder.Path(), {.accounts = {{"channel-1", "tok-1"}, {"channel-2", "tok-2"}}}) {}

    void SetUp() override {
        ManagersFixture::SetUp();
        // Done after the base set-up so that no test clock is left installed; otherwise the
        // managers' frame timers would wait for someone to advance it.
        Platform::Clock::Install(nullptr);
        broker.Start();
        room = std::make_unique<RoomInfoManager>(
            *im, scene,
            GetRoomInfoResult{.id = RoomId, .scene = "Default", .channel = Group, .owner_id = 1, .owner_online = true},
            RoomInfo{.scenes = {SceneInfo{.name = "Default"}}});
    }
    void TearDown() override {
        // The managers go first, while the broker they are connected to still runs and the room
        // they refer to still exists.
        peers.clear();
        broker.Stop();
        ManagersFixture::TearDown();
    }

    // The token is taken by value so that it lives in the coroutine's own frame and not in the
    // caller's.
    static Task<std::string> Fixed(std::string token) { co_return token; }

    Peer& Join(std::uint32_t uid, bool owner) {
        // A deque does not move its elements when it grows at the end, so the reference returned
        // for the first peer stays valid after the second Join.
        auto& peer = peers.emplace_back();
        auto device = std::make_unique<FakeAudioDevice>();
        peer.uid = uid;
        // Taken before the device is moved into the engine, as the unique_ptr is null afterwards.
        peer.device = device.get();
        RtcSettings settings;
        // Both addresses lead to the same broker, so it does not matter which one the manager
        // chooses.
        settings.OnlineBrokerUrl = settings.TestBrokerUrl = broker.Url();
        const auto token = "tok-" + std::to_string(uid);
        peer.manager = std::make_unique<RtcManager>(
            *room, settings, std::make_unique<Platform::ChannelEngine>(std::move(device)),
            RtcManager::TokenSource{.channel = [token](std::string) { return Fixed(token); }});
        peer.manager->Init();
        // Set before joining, so that the success cannot arrive unheard.
        peer.manager->SetCallback(peer.joins);
        EXPECT_EQ(Await(peer.manager->JoinChannel(Group, owner, static_cast<int>(uid))), "");
        // The task may end before the callback has run, since events are delivered when the
        // manager drains its engine.
        EXPECT_TRUE(PollUntil([&] { return peer.joins->joins == 1; }));
        return peer;
    }

    // One 20 ms frame of the singer's tone; waits until the listener has it, then plays it there.
    void Sing(Peer& singer, Peer& listener, Platform::SineGenerator& tone, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            std::vector<float> input(Frame);
            tone.Fill(input.data(), Frame);
            // Read before the device is stepped, so the wait below sees the count rise because of
            // a frame sent after this point.
            const auto before = listener.Received(singer.uid);
            singer.device->QueueInput(input);
            singer.device->Step(Frame / 2);
            singer.device->Step(Frame / 2);
            // The outcome is not checked: if no frame arrives in time, the listener plays on
            // regardless, and the test's checks of the played sound decide.
            PollUntil([&] { return listener.Received(singer.uid) > before; }, 5);
            listener.device->Step(Frame / 2);
            Platform::MainScheduler::Instance().RunPending();
            listener.device->Step(Frame / 2);
            Platform::MainScheduler::Instance().RunPending();
        }
    }

    Sandbox::BrokerProcess broker;
    std::unique_ptr<RoomInfoManager> room;
    std::deque<Peer> peers;
};

TEST_F(RtcBrokerTest, TwoManagersInOneChannelExchangeACommandAndTheListenerHearsTheSinger) {
    auto& singer = Join(1, true);
    auto& listener = Join(2, false);
    std::vector<std::pair<RTCStreamMessageInfo, RTCStreamMessagePlayMusic>> heard;
    const auto handler = std::make_shared<RTCStreamCommandActionOf<RTCStreamMessagePlayMusic>>(
        [&](const RTCStreamMessageInfo& info, const RTCStreamMessagePlayMusic& data) {
            heard.emplace_back(info, data);
        });
    listener.manager->RegisterCommand(RTCStreamCommand::PlayMusic, handler);

    Platform::SineGenerator tone{440};
    // 40 frames are 0.8 s of tone before the command goes out, so it is sent while sound is
    // already flowing. The 20 frames after it add 0.4 s.
    Sing(singer, listener, tone, 40);
    singer.manager->SendStreamCommand(RTCStreamCommand::PlayMusic, RTCStreamMessagePlayMusic{.songId = 7, .userId = 1});
    Sing(singer, listener, tone, 20);
    // Fatal on failure, because the lines below read heard[0].
    ASSERT_TRUE(PollUntil([&] { return !heard.empty(); }, 5));
    EXPECT_EQ(heard[0].first.remoteUid, 1u);
    EXPECT_EQ(heard[0].second.songId, 7);
    EXPECT_EQ(heard[0].second.userId, 1);

    const auto played = listener.device->PlayedChannel(0);
    ASSERT_GE(played.size(), static_cast<std::size_t>(Frame * 20));
    // Judges the last 20 frames, 0.4 s, so silence while the stream starts up does not count. The
    // size check above keeps this iterator arithmetic inside the vector.
    const std::span<const float> last(played.end() - Frame * 20, played.end());
    EXPECT_NEAR(Platform::EstimateFrequency(last), 440, 3);
    double energy = 0;
    for (const float sample : last) {
        energy += static_cast<double>(sample) * sample;
    }
    // A root mean square value: a sine of amplitude A gives A divided by the square root of 2, so
    // 0.1 needs an amplitude of about 0.14. This rules out a tone that has the right pitch but is
    // barely there.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(last.size())), 0.1);
    // The listener joined as audience and sends no sound.
    EXPECT_EQ(singer.Received(2), 0u);
}

}  // namespace
}  // namespace Ulvane::Testing
