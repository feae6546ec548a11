/*
 * Lets several ChannelEngine instances talk through a real local broker, with fake audio devices
 * in place of sound hardware. Each Peer joins an engine, its device and a Recorder of the events
 * it raised. Speak feeds one microphone frame by frame and plays the other devices alongside,
 * while Pump keeps the scheduler and the engines running until a condition holds. The tests then
 * compare what was heard, by frequency and loudness, with frame counts and recorded events. Since
 * sound advances only when a device is stepped, data messages can be compared with the very sample
 * being played.
 */
#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/channel/ChannelEngine.h"
#include "platform/channel/ChannelPackets.h"
#include "platform/channel/ChannelTopics.h"
#include "platform/channel/RawPublisher.h"
#include "platform/media/AudioFormat.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/OpusFrameEncoder.h"
#include "platform/media/SineGenerator.h"
#include "platform/media/WavWriter.h"
#include "sandbox/broker/BrokerProcess.h"
#include "support/FakeAudioDevice.h"
#include "support/LogGuard.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>

namespace Ulvane::Platform {
namespace {

using Testing::RawPublisher;

using Testing::FakeAudioDevice;
using Testing::PollUntil;

constexpr const char* App = "1400000001";
constexpr const char* Channel = "room-7";
constexpr int Frame = AudioFormat::FrameSamples;

// Everything one engine told its owner.
struct Recorder final : IChannelEventHandler {
    void OnJoinChannelSuccess(const ChannelConnection& connection, int) override { joined.push_back(connection); }
    void OnRejoinChannelSuccess(const ChannelConnection&, int) override { ++rejoined; }
    void OnConnectionStateChanged(const ChannelConnection&, ChannelConnectionState state,
                                  ChannelStateReason reason) override {
        states.emplace_back(state, reason);
    }
    // `users` is who is present now, while `offline` keeps each departure with its reason.
    void OnUserJoined(const ChannelConnection&, std::uint32_t uid) override { users.insert(uid); }
    void OnUserOffline(const ChannelConnection&, std::uint32_t uid, UserOfflineReason reason) override {
        users.erase(uid);
        offline.emplace_back(uid, reason);
    }
    void OnStreamMessage(const ChannelConnection&, std::uint32_t uid, int streamId, std::span<const std::uint8_t> data,
                         std::uint64_t) override {
        // Notes how much the listener's device had played when the message came, or 0 if no
        // counter was set.
        messages.push_back({uid, streamId, std::string(data.begin(), data.end()), playedAt ? playedAt() : 0});
    }
    void OnTokenPrivilegeWillExpire(const ChannelConnection&, const std::string& token) override {
        expiring.push_back(token);
        // Runs inside the engine's callback, so a test can renew the token at the moment it is
        // warned.
        if (onExpiring) {
            onExpiring();
        }
    }
    void OnRequestToken(const ChannelConnection&) override { ++tokenRequests; }

    struct Message {
        std::uint32_t uid;
        int streamId;
        std::string text;
        std::size_t playedAt;  // output frames played when it came
    };
    std::vector<ChannelConnection> joined;
    int rejoined = 0;
    std::vector<std::pair<ChannelConnectionState, ChannelStateReason>> states;
    std::set<std::uint32_t> users;
    std::vector<std::pair<std::uint32_t, UserOfflineReason>> offline;
    std::vector<Message> messages;
    std::vector<std::string> expiring;
    int tokenRequests = 0;
    std::function<std::size_t()> playedAt;
    std::function<void()> onExpiring;
};

float Rms(std::span<const float> samples) {
    double sum = 0;
    for (const float sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

class ChannelEngineTest : public ::testing::Test {
protected:
    struct Peer {
        std::uint32_t uid = 0;
        // Points at the device that the engine owns, so it is valid as long as `engine` is.
        FakeAudioDevice* device = nullptr;
        std::unique_ptr<ChannelEngine> engine;
        std::shared_ptr<Recorder> events = std::make_shared<Recorder>();
        SineGenerator tone{440};

        // Returns the newest samples of the left channel, or fewer if less has been played.
        // Looking at the end leaves out the start, when sound was still on its way.
        std::vector<float> Heard(int frames) const {
            const auto left = device->PlayedChannel(0);
            const auto count = std::min<std::size_t>(left.size(), static_cast<std::size_t>(frames));
            return {left.end() - static_cast<std::ptrdiff_t>(count), left.end()};
        }
        // Gives 0 for a user the engine has no figures on, so it can be asked before the first
        // frame arrives.
        std::uint64_t Received(std::uint32_t from) const {
            for (const auto& stats : engine->RemoteAudio()) {
                if (stats.uid == from) {
                    return stats.receivedFrames;
                }
            }
            return 0;
        }
        RemoteAudioStats Stats(std::uint32_t from) const {
            for (const auto& stats : engine->RemoteAudio()) {
                if (stats.uid == from) {
                    return stats;
                }
            }
            return {};
        }
    };

    // Starts the broker with one account for each user id used below, including 1001 for a second
    // connection. Joined relies on the pattern: user 2 presents "tok-2".
    ChannelEngineTest()
        : _broker(_folder.Path(), {.accounts = {{"channel-1", "tok-1"},
                                                {"channel-2", "tok-2"},
                                                {"channel-3", "tok-3"},
                                                {"channel-1001", "tok-1001"}}}) {}

    ChannelSettings Settings() const { return {.appId = App, .brokerUrl = _broker.Url()}; }

    // Settings with an empty appId stand for the defaults. The returned reference stays valid when
    // more peers are added, since the vector holds pointers and does not move the peers
    // themselves.
    Peer& NewPeer(std::uint32_t uid, ChannelSettings settings = {}) {
        auto& peer = *_peers.emplace_back(std::make_unique<Peer>());
        auto device = std::make_unique<FakeAudioDevice>();
        peer.uid = uid;
        // Taken before the device is moved into the engine, after which the local pointer is
        // empty.
        peer.device = device.get();
        peer.engine = std::make_unique<ChannelEngine>(std::move(device));
        EXPECT_EQ(peer.engine->Initialise(settings.appId.empty() ? Settings() : settings), ChannelError::Ok);
        peer.engine->SetEventHandler(peer.events);
        // Played holds two interleaved channels, so half its size is the number of output frames,
        // the same scale as an index into PlayedChannel.
        peer.events->playedAt = [&peer] { return peer.device->Played().size() / 2; };
        return peer;
    }

    Peer& Joined(std::uint32_t uid, ClientRole role, ChannelSettings settings = {}) {
        auto& peer = NewPeer(uid, std::move(settings));
        EXPECT_EQ(peer.engine->JoinChannel("tok-" + std::to_string(uid), Channel, uid, {.clientRole = role}),
                  ChannelError::Ok);
        // JoinChannel returning Ok means the attempt has begun; the connection stands once the
        // event arrives.
        EXPECT_TRUE(Pump([&] { return !peer.events->joined.empty(); }));
        return peer;
    }

    // Runs the main thread and every engine's frame until `done` holds.
    bool Pump(const std::function<bool()>& done, double seconds = 10) {
        // All the engines are updated, not just the one being watched, because an event in one
        // often depends on another having sent something.
        return PollUntil(
            [&] {
                for (auto& peer : _peers) {
                    peer->engine->Update();
                }
                return done();
            },
            seconds);
    }

    // Gives the network a moment to carry what should not be there.
    void Settle() {
        Pump([] { return false; }, 0.2);
    }

    // Needed before sound is compared: frames spoken before a listener knows the speaker might not
    // reach it.
    bool EveryoneSeesEveryone() {
        return Pump([&] {
            for (auto& peer : _peers) {
                for (auto& other : _peers) {
                    if (other != peer && !peer->events->users.contains(other->uid)) {
                        return false;
                    }
                }
            }
            return true;
        });
    }

    // One 20 ms frame of `speaker`'s microphone (its tone, or silence); waits until the
    // listeners that should hear it have its frame, then runs every other device as long.
    void Speak(Peer& speaker, int frames, bool tone, const std::vector<Peer*>& hearers, double wait = 5,
               bool othersPlay = true) {
        for (int frame = 0; frame < frames; ++frame) {
            std::vector<float> input(Frame, 0.0f);
            if (tone) {
                speaker.tone.Fill(input.data(), Frame);
            }
            // Counted before the microphone gets its input, so a frame that arrives quickly is not
            // mistaken for an older one.
            std::vector<std::uint64_t> before;
            for (auto* hearer : hearers) {
                before.push_back(hearer->Received(speaker.uid));
            }
            speaker.device->QueueInput(input);
            // Two half steps use up the one frame that was queued.
            speaker.device->Step(Frame / 2);
            speaker.device->Step(Frame / 2);
            // Waits for a new frame at each hearer. An empty list is satisfied at once, and
            // running out of time is no failure here, so callers can speak while nothing gets
            // through.
            Pump(
                [&] {
                    for (std::size_t i = 0; i < hearers.size(); ++i) {
                        if (hearers[i]->Received(speaker.uid) <= before[i]) {
                            return false;
                        }
                    }
                    return true;
                },
                wait);
            // The speaker's device has already moved on by a frame; the others follow by the same
            // amount so that playback keeps pace with arrival. Without this, as with othersPlay
            // false, received sound piles up unplayed.
            for (auto& peer : _peers) {
                if (othersPlay && peer.get() != &speaker) {
                    peer->device->Step(Frame / 2);
                    peer->engine->Update();
                    peer->device->Step(Frame / 2);
                    peer->engine->Update();
                }
            }
        }
    }

    // The order matters: the broker works in the folder, and the peers, declared last, are
    // destroyed first, while the broker is still running.
    Testing::ScratchFolder _folder;
    Sandbox::BrokerProcess _broker;
    std::vector<std::unique_ptr<Peer>> _peers;
};

TEST_F(ChannelEngineTest, AToneReachesTheOthersAndStopsWhenMutedWhileTheAudienceSendsNothing) {
    auto& singer = Joined(1, ClientRole::Broadcaster);
    auto& guest = Joined(2, ClientRole::Broadcaster);
    auto& audience = Joined(3, ClientRole::Audience);
    ASSERT_TRUE(EveryoneSeesEveryone());
    // The audience sings too, and publishes it no more than when its options say it may.
    audience.device->QueueInput(SineGenerator::Tone(660, 2));
    ASSERT_EQ(audience.engine->UpdateChannelMediaOptions({.publishMicrophone = true}), ChannelError::Ok);

    Speak(singer, 50, true, {&guest, &audience});
    for (auto* hearer : {&guest, &audience}) {
        // The last 20 of the 50 frames, so the delay before the first sound does not spoil the
        // measurement.
        const auto heard = hearer->Heard(Frame * 20);
        EXPECT_NEAR(EstimateFrequency(heard), 440, 3) << hearer->uid;
        EXPECT_GT(Rms(heard), 0.2f) << hearer->uid;
    }
    // The audience member has a tone queued and publishMicrophone set, yet its role alone must
    // keep it silent.
    EXPECT_EQ(singer.Received(3), 0u);
    EXPECT_EQ(guest.Received(3), 0u);
    EXPECT_GT(singer.Received(2), 0u);  // the guest's silence

    // One listener mutes the singer: it goes quiet there only.
    guest.engine->MuteRemoteAudioStream(1, true);
    // Of these 25 frames just the last 10 are measured, which leaves 15 for the sound already
    // buffered to run out.
    Speak(singer, 25, true, {&guest, &audience});
    EXPECT_LT(Rms(guest.Heard(Frame * 10)), 0.001f);
    EXPECT_NEAR(EstimateFrequency(audience.Heard(Frame * 10)), 440, 3);
    guest.engine->MuteRemoteAudioStream(1, false);
    Speak(singer, 25, true, {&guest, &audience});
    EXPECT_NEAR(EstimateFrequency(guest.Heard(Frame * 10)), 440, 3);

    // The singer mutes itself: nothing more goes out, and everybody's sound dies away.
    singer.engine->MuteLocalAudioStream(true);
    const auto sent = guest.Received(1);
    Speak(singer, 25, true, {}, 0.02);
    Settle();
    // One frame may have been on its way when the mute was set.
    EXPECT_LE(guest.Received(1), sent + 1);
    for (auto* hearer : {&guest, &audience}) {
        EXPECT_LT(Rms(hearer->Heard(Frame * 10)), 0.001f) << hearer->uid;
    }

    // A role switch to audience also stops the sound, whatever the options say.
    singer.engine->MuteLocalAudioStream(false);
    Speak(singer, 10, true, {&guest});
    ASSERT_EQ(singer.engine->SetClientRole(ClientRole::Audience), ChannelError::Ok);
    // Frames sent before the role changed may still arrive during these five; the count is taken
    // after them.
    Speak(singer, 5, true, {}, 0.02);
    const auto asAudience = guest.Received(1);
    Speak(singer, 10, true, {}, 0.02);
    Settle();
    EXPECT_EQ(guest.Received(1), asAudience);
}

TEST_F(ChannelEngineTest, DataMessagesComeInOrderWhenTheSoundOfTheirMomentPlays) {
    auto& singer = Joined(1, ClientRole::Broadcaster);
    auto& guest = Joined(2, ClientRole::Broadcaster);
    ASSERT_TRUE(EveryoneSeesEveryone());
    int stream = 0;
    ASSERT_EQ(singer.engine->CreateDataStream(&stream, true, true), ChannelError::Ok);
    EXPECT_NE(stream, 0);
    // An id that was never created is refused, and so, just below, is a message of 1,025 bytes.
    EXPECT_EQ(singer.engine->SendStreamMessage(stream + 7, std::vector<std::uint8_t>{1}),
              ChannelError::InvalidArgument);
    EXPECT_EQ(singer.engine->SendStreamMessage(stream, std::vector<std::uint8_t>(1025)), ChannelError::TooLarge);

    // Silence first, so that playback is steady and the tone's start can be found later.
    Speak(singer, 30, false, {&guest});
    // The guest falls behind by three frames, as over a slow network: its sound now plays
    // well after it arrives, and so must the messages.
    Speak(singer, 3, false, {&guest}, 5, false);
    // The tone starts at the very frame whose moment the first message names.
    const std::string first = R"({"command":"playMusic","data":{"songId":7,"userId":1}})";
    ASSERT_EQ(singer.engine->SendStreamMessage(stream, std::vector<std::uint8_t>(first.begin(), first.end())),
              ChannelError::Ok);
    for (int i = 1; i <= 20; ++i) {
        Speak(singer, 1, true, {&guest});
        const auto text = std::to_string(i);
        // Sent right after its frame, so message i belongs to the moment of tone frame i.
        singer.engine->SendStreamMessage(stream, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    Speak(singer, 10, true, {&guest});
    // The opening message and the 20 numbered ones. Since they wait for their sound, the playback
    // in Speak is what releases them.
    ASSERT_TRUE(Pump([&] { return guest.events->messages.size() == 21; }, 5));

    const auto& messages = guest.events->messages;
    EXPECT_EQ(messages[0].text, first);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(messages[static_cast<std::size_t>(i)].text, std::to_string(i));
        EXPECT_EQ(messages[static_cast<std::size_t>(i)].uid, 1u);
        EXPECT_EQ(messages[static_cast<std::size_t>(i)].streamId, stream);
    }
    const auto left = guest.device->PlayedChannel(0);
    // Position of the first audible sample; 0.05 is high enough to pass over the silence spoken
    // before the tone. It counts output frames, as playedAt does, so the two can be subtracted.
    const auto onset = static_cast<std::ptrdiff_t>(
        std::find_if(left.begin(), left.end(), [](float sample) { return std::abs(sample) > 0.05f; }) - left.begin());
    // Delivered when the frame before the tone began to play: at most a frame and a half
    // before the tone is heard, and never after it.
    const auto ahead = onset - static_cast<std::ptrdiff_t>(messages[0].playedAt);
    EXPECT_GE(ahead, 0) << "the message came after its sound";
    EXPECT_LE(ahead, Frame * 3 / 2) << "the message came before its sound";
    // Each later message follows its frame by as much.
    for (int i = 1; i < 20; ++i) {
        const auto step = static_cast<std::ptrdiff_t>(messages[static_cast<std::size_t>(i + 1)].playedAt) -
                          static_cast<std::ptrdiff_t>(messages[static_cast<std::size_t>(i)].playedAt);
        EXPECT_NEAR(static_cast<double>(step), Frame, Frame) << i;
    }
}

TEST_F(ChannelEngineTest, ASecondConnectionPublishesThePlayersTrackUnderItsOwnId) {
    const auto song = (_folder.Path() / "song.wav").string();
    // Three seconds at 660 Hz, well apart from the lead's 440 Hz voice. The test speaks 40 + 20 +
    // 20 frames of 20 ms, 1.6 s in all, so the song does not run out.
    const auto music = SineGenerator::Tone(660, 3, 2);
    // The samples are interleaved stereo, so the number of frames is half the number of values.
    ASSERT_TRUE(WavWriter::WriteFile(song, music.data(), static_cast<int>(music.size() / 2), 2));

    auto& lead = Joined(1, ClientRole::Broadcaster);
    auto& listener = Joined(2, ClientRole::Audience);
    ASSERT_TRUE(EveryoneSeesEveryone());
    auto* player = lead.engine->CreateMediaPlayer();
    ASSERT_EQ(player->Open(song), 0);
    // Open just begins the loading; Play has to wait for this state.
    ASSERT_TRUE(Pump([&] { return player->State() == MediaPlayerState::OpenCompleted; }));
    ASSERT_EQ(player->Play(), 0);

    const ChannelConnection music1001{Channel, 1001};
    // User 1 is already this engine's own connection to the channel, so the same identity is
    // refused for a second one.
    EXPECT_EQ(lead.engine->JoinChannelEx("tok-1001", {Channel, 1}, {}), ChannelError::InvalidArgument);
    // The second connection carries the player's track alone: without the microphone, or the voice
    // would go out twice, and without subscribing, as the first connection already receives the
    // others.
    ASSERT_EQ(lead.engine->JoinChannelEx("tok-1001", music1001,
                                         {.publishMicrophone = false,
                                          .publishMediaPlayer = true,
                                          .mediaPlayerId = player->Id(),
                                          .autoSubscribeAudio = false,
                                          .clientRole = ClientRole::Broadcaster}),
              ChannelError::Ok);
    // Both connections report to the same handler, so the second join is the second entry in the
    // list.
    ASSERT_TRUE(Pump([&] { return lead.events->joined.size() == 2 && listener.events->users.contains(1001); }));
    EXPECT_EQ(lead.events->joined[1], music1001);

    Speak(lead, 40, true, {&listener});
    ASSERT_TRUE(Pump([&] { return listener.Received(1001) > 30; }));
    EXPECT_GT(Rms(listener.Heard(Frame * 10)), 0.2f);
    // Both sounds are mixed at the listener. Muting one user id at a time shows that each can be
    // controlled separately: 660 Hz remains here, and 440 Hz below.
    listener.engine->MuteRemoteAudioStream(1, true);
    Speak(lead, 20, true, {&listener});
    EXPECT_NEAR(EstimateFrequency(listener.Heard(Frame * 10)), 660, 4);
    listener.engine->MuteRemoteAudioStream(1, false);
    listener.engine->MuteRemoteAudioStream(1001, true);
    Speak(lead, 20, true, {&listener});
    EXPECT_NEAR(EstimateFrequency(listener.Heard(Frame * 10)), 440, 3);
    // The lead's own connection hears the music connection (and mutes it, as a chorus does).
    EXPECT_GT(lead.Received(1001), 0u);

    ASSERT_EQ(lead.engine->LeaveChannelEx(music1001), ChannelError::Ok);
    ASSERT_TRUE(Pump([&] { return !listener.events->users.contains(1001); }));
    EXPECT_EQ(listener.events->offline.back(), std::make_pair(1001u, UserOfflineReason::Quit));
    // The player goes after the connection that published it has been left.
    lead.engine->DestroyMediaPlayer(player);
}

TEST_F(ChannelEngineTest, SoundAndDataResumeWithinFiveSecondsOfABrokerRestart) {
    auto& singer = Joined(1, ClientRole::Broadcaster);
    auto& guest = Joined(2, ClientRole::Broadcaster);
    ASSERT_TRUE(EveryoneSeesEveryone());
    Speak(singer, 20, true, {&guest});

    _broker.Restart();
    const auto restarted = std::chrono::steady_clock::now();
    // Runs on real time, for up to 8 seconds, so a slow recovery ends the loop and then fails the
    // 5-second check instead of hanging. Speaking goes on through the outage, with short waits
    // because frames are not expected to arrive.
    while ((singer.events->rejoined == 0 || guest.events->rejoined == 0) &&
           std::chrono::steady_clock::now() - restarted < std::chrono::seconds(8)) {
        Speak(singer, 1, true, {&guest}, 0.02);
    }
    Speak(singer, 10, true, {&guest});
    // Measured after ten more frames have been spoken with the normal wait, so the limit covers
    // sound flowing again and not just the rejoining.
    EXPECT_LT(std::chrono::steady_clock::now() - restarted, std::chrono::seconds(5));
    Speak(singer, 20, true, {&guest});
    EXPECT_NEAR(EstimateFrequency(guest.Heard(Frame * 10)), 440, 3);
    EXPECT_EQ(singer.events->rejoined, 1);
    EXPECT_EQ(guest.events->rejoined, 1);
    EXPECT_TRUE(std::find(guest.events->states.begin(), guest.events->states.end(),
                          std::make_pair(ChannelConnectionState::Reconnecting, ChannelStateReason::Interrupted)) !=
                guest.events->states.end());
    EXPECT_EQ(guest.engine->ConnectionState(), ChannelConnectionState::Connected);

    int stream = 0;
    singer.engine->CreateDataStream(&stream, true, true);
    singer.engine->SendStreamMessage(stream, std::vector<std::uint8_t>{'h', 'i'});
    // Messages are delivered along with sound, so the singer has to keep speaking for this one to
    // come out.
    Speak(singer, 10, true, {&guest});
    ASSERT_TRUE(Pump([&] { return guest.events->messages.size() == 1; }, 5));
}

TEST_F(ChannelEngineTest, BadFramesAreDroppedWithALogAndNobodySpeaksForAnother) {
    auto& guest = Joined(2, ClientRole::Broadcaster);
    // Publishes arbitrary bytes under the account of user 3, bypassing the engine, which would not
    // send such frames.
    RawPublisher raw(_broker.Port(), 3, "tok-3");
    const auto own = ChannelTopics::Topic(App, Channel, 3, ChannelTopics::Kind::Audio);

    OpusFrameEncoder encoder(1);
    const auto opus = encoder.Encode(SineGenerator::Tone(440, 0.02));
    std::vector<std::uint8_t> good;
    ChannelPackets::WriteAudio(good, 0, 0, opus);
    auto mistyped = good;
    // Changes just the first byte, so the rest of the packet is still well formed and the type
    // alone has to be the reason for dropping it.
    mistyped[0] = 'D';
    auto oversized = good;
    // One byte more than the largest sound payload that is accepted.
    oversized.resize(ChannelPackets::AudioHeaderBytes + ChannelPackets::MaxOpusBytes + 1, 0x55);
    auto damaged = good;
    damaged.resize(ChannelPackets::AudioHeaderBytes);
    damaged.push_back(0xFF);  // a code-3 packet without its frame count
    // Warnings may have been logged before this point, so the check below counts from here.
    const auto warnings = Testing::LoggedSince(LogLevel::Warning).size();

    raw.Publish(own, std::vector<std::uint8_t>(40, 0xAB));
    raw.Publish(own, mistyped);
    raw.Publish(own, oversized);
    raw.Publish(own, damaged);
    raw.Publish(own, {});
    // Posing as user 1 on its topic, the broker's access list drops it.
    raw.Publish(ChannelTopics::Topic(App, Channel, 1, ChannelTopics::Kind::Audio), good);
    // Sent last through the same publisher, so its arrival shows that the bad frames before it
    // have been dealt with.
    raw.Publish(own, good);

    ASSERT_TRUE(Pump([&] { return guest.Received(3) == 1; }));
    // The random bytes, the wrong type, the oversized, the damaged and the empty frame make 5. The
    // one posing as user 1 is not among them, because it never gets past the broker.
    EXPECT_EQ(guest.Stats(3).droppedFrames, 5u);
    EXPECT_FALSE(guest.events->users.contains(1));
    const auto logged = Testing::LoggedSince(LogLevel::Warning);
    ASSERT_EQ(logged.size() - warnings, 5u);
    EXPECT_NE(logged.back().find("dropped a sound frame from user 3"), std::string::npos) << logged.back();
}

TEST_F(ChannelEngineTest, AnExpiringTokenIsAnnouncedRenewedAndThenEndsTheConnection) {
    // The clock stands at 100 while joining, so the token ends at 160 and its warning is due at
    // 130.
    ManualClock clock(100);
    Clock::Install(&clock);
    auto settings = Settings();
    settings.tokenLifetimeSeconds = 60;
    settings.tokenWarningSeconds = 30;
    settings.heartbeatSeconds = 1000;  // presence plays no part here
    auto& peer = Joined(1, ClientRole::Broadcaster, settings);
    const auto step = [&](double seconds) {
        clock.Advance(seconds);
        MainScheduler::Instance().RunPending();
        peer.engine->Update();
    };
    peer.events->onExpiring = [&] {
        EXPECT_EQ(peer.engine->RenewToken("tok-1"), ChannelError::Ok);
        peer.events->onExpiring = nullptr;
    };

    step(29);
    EXPECT_TRUE(peer.events->expiring.empty());
    // The clock reads 130.5: the warning comes and the handler renews at once, so the new end is
    // 190.5 and the next warning is due at 160.5.
    step(1.5);
    EXPECT_EQ(peer.events->expiring, std::vector<std::string>{"tok-1"});
    // The clock reads 170.5.
    step(40);  // past the first token's end, but it was renewed; the new one warns in turn
    EXPECT_EQ(peer.events->tokenRequests, 0);
    EXPECT_EQ(peer.events->expiring.size(), 2u);
    EXPECT_EQ(peer.engine->ConnectionState(), ChannelConnectionState::Connected);

    // The clock reads 200.5, past 190.5. The second warning was not answered, so the token runs
    // out and the connection fails.
    step(30);
    EXPECT_EQ(peer.events->tokenRequests, 1);
    EXPECT_EQ(peer.engine->ConnectionState(), ChannelConnectionState::Failed);
    EXPECT_EQ(peer.events->states.back(),
              std::make_pair(ChannelConnectionState::Failed, ChannelStateReason::TokenExpired));
    // The clock is local to this test, so it must be taken out before it is destroyed.
    Clock::Install(nullptr);
}

TEST_F(ChannelEngineTest, AWrongTokenIsRefusedAndALeavingUserGoesOffline) {
    auto& intruder = NewPeer(3);
    // The token belongs to user 1. The call still returns Ok, because the refusal comes from the
    // broker later and shows up as a state change.
    ASSERT_EQ(intruder.engine->JoinChannel("tok-1", Channel, 3, {}), ChannelError::Ok);
    ASSERT_TRUE(Pump([&] { return intruder.engine->ConnectionState() == ChannelConnectionState::Failed; }));
    EXPECT_EQ(intruder.events->states.back(),
              std::make_pair(ChannelConnectionState::Failed, ChannelStateReason::Refused));
    // Faulty arguments, unlike a wrong token, are caught by the call itself: here the slash in the
    // channel name, below the user id 0.
    EXPECT_EQ(intruder.engine->JoinChannel("tok-3", "bad/name", 3, {}), ChannelError::InvalidArgument);
    EXPECT_EQ(intruder.engine->JoinChannel("tok-3", Channel, 0, {}), ChannelError::InvalidArgument);

    auto& singer = Joined(1, ClientRole::Broadcaster);
    auto& guest = Joined(2, ClientRole::Audience);
    ASSERT_TRUE(Pump([&] { return singer.events->users.contains(2) && guest.events->users.contains(1); }));
    // A user whose connection was refused never becomes visible to the others.
    EXPECT_FALSE(singer.events->users.contains(3));
    ASSERT_EQ(guest.engine->LeaveChannel(), ChannelError::Ok);
    ASSERT_TRUE(Pump([&] { return !singer.events->users.contains(2); }));
    // Leaving deliberately is announced as Quit to those who stay, while the leaver's own last
    // state is Disconnected with the reason Left.
    EXPECT_EQ(singer.events->offline.back(), std::make_pair(2u, UserOfflineReason::Quit));
    EXPECT_EQ(guest.events->states.back(),
              std::make_pair(ChannelConnectionState::Disconnected, ChannelStateReason::Left));
}

}  // namespace
}  // namespace Ulvane::Platform
