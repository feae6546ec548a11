/*
 * Runs real channel engines against one sandbox broker and checks the pictures that travel from a
 * broadcaster to its receivers. The fixture starts the broker, joins peers under numbered accounts
 * and keeps them in a list; waiting in a test means pumping, which updates each listed engine
 * before testing a condition. Tests read results back through latest pictures, per-sender
 * statistics and recorded join events. One test bypasses the engine on the sending side and
 * publishes raw payloads, and another runs a lone engine that never joins a channel.
 */
#include "platform/base/MainScheduler.h"
#include "platform/channel/ChannelEngine.h"
#include "platform/channel/ChannelPackets.h"
#include "platform/channel/ChannelTopics.h"
#include "platform/channel/RawPublisher.h"
#include "platform/channel/VideoSurface.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/VideoCamera.h"
#include "platform/media/VideoEncoder.h"
#include "platform/media/VideoFrame.h"
#include "sandbox/broker/BrokerProcess.h"
#include "support/LogGuard.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace Ulvane::Platform {
namespace {

using Testing::RawPublisher;

using Testing::PollUntil;

// The application, channel and uid also make up the topic that the raw publisher writes to, so
// engines and raw payloads meet only while both sides use these same values.
constexpr const char* App = "1400000001";
constexpr const char* Channel = "live-9";
constexpr std::uint32_t Owner = 1;

// Keeps the uids announced as joined. Being a set, it absorbs repeated announcements, and nothing
// is removed, so it answers "was this user ever announced", not "is this user here now".
struct Users final : IChannelEventHandler {
    void OnUserJoined(const ChannelConnection&, std::uint32_t uid) override { present.insert(uid); }
    std::set<std::uint32_t> present;
};

// Averages weighted red, green and blue over the picture. The weights add up to 1, so the result
// stays between 0 and 255: a pure red pixel gives 0.3 * 255 = 76.5. An empty picture gives 0
// instead of dividing by zero.
double MeanLuma(const VideoFrame& frame) {
    double sum = 0;
    for (const auto p : frame.pixels) {
        sum += 0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF);
    }
    return frame.pixels.empty() ? 0 : sum / static_cast<double>(frame.pixels.size());
}

// A small portrait picture keeps the codec quick; the orientation turns the landscape size.
VideoEncoderConfiguration Config() {
    return {.width = 352,
            .height = 160,
            .frameRate = 15,
            .bitrate = 910,
            .orientationMode = OrientationMode::FixedPortrait};
}

class ChannelVideoTest : public ::testing::Test {
protected:
    struct Peer {
        std::uint32_t uid = 0;
        std::unique_ptr<ChannelEngine> engine;
        std::shared_ptr<Users> events = std::make_shared<Users>();
    };

    // Account names and tokens follow the uid, and Joined() builds its token from the same
    // pattern. A test that needs a fifth uid must add an account here first.
    ChannelVideoTest()
        : _broker(
              _folder.Path(),
              {.accounts = {
                   {"channel-1", "tok-1"}, {"channel-2", "tok-2"}, {"channel-3", "tok-3"}, {"channel-4", "tok-4"}}}) {}

    // Starts an engine and joins it to the shared channel; uid 2 joins with "tok-2". The checks
    // are EXPECT because ASSERT can't be used in a function that returns a value, so a failed join
    // is recorded and the test carries on. Peers are held by pointer, which keeps the returned
    // reference valid when later joins grow the vector.
    Peer& Joined(std::uint32_t uid, ChannelMediaOptions options) {
        auto& peer = *_peers.emplace_back(std::make_unique<Peer>());
        peer.uid = uid;
        peer.engine = std::make_unique<ChannelEngine>(nullptr);
        EXPECT_EQ(peer.engine->Initialise({.appId = App, .brokerUrl = _broker.Url()}), ChannelError::Ok);
        // Set before joining, so that no join event can arrive while there is no handler to record
        // it.
        peer.engine->SetEventHandler(peer.events);
        EXPECT_EQ(peer.engine->JoinChannel("tok-" + std::to_string(uid), Channel, uid, options), ChannelError::Ok);
        return peer;
    }

    // Publishing takes both the camera option given at the join and enabled video. The encoder
    // settings go in before video is enabled, so pictures have the size the tests expect from the
    // start.
    Peer& Broadcasting() {
        auto& owner = Joined(Owner, {.clientRole = ClientRole::Broadcaster, .publishCameraTrack = true});
        EXPECT_EQ(owner.engine->SetVideoEncoderConfiguration(Config()), ChannelError::Ok);
        EXPECT_EQ(owner.engine->EnableVideo(), ChannelError::Ok);
        return owner;
    }

    // Updates the engine of every joined peer, then asks `done`, until it holds or the time runs
    // out. A condition that is always false turns this into a fixed wait during which the engines
    // keep working.
    bool Pump(const std::function<bool()>& done, double seconds = 10) {
        return PollUntil(
            [&] {
                for (auto& peer : _peers) {
                    peer->engine->Update();
                }
                return done();
            },
            seconds);
    }

    // Waits for a picture of `from` on `peer` newer than `after`.
    std::shared_ptr<const VideoFrame> NextPicture(Peer& peer, std::uint32_t from,
                                                  const std::shared_ptr<const VideoFrame>& after = nullptr) {
        // Newness is judged by pointer, not by content. On a timeout the result is null, whether
        // no picture came at all or only `after` itself was still there.
        std::shared_ptr<const VideoFrame> picture;
        Pump([&] {
            picture = peer.engine->LatestVideoFrame(from);
            return picture && picture != after;
        });
        return picture != after ? picture : nullptr;
    }

    // A sender that isn't listed yields a default record, so callers can poll for one before its
    // first picture arrives.
    RemoteVideoStats Stats(Peer& peer, std::uint32_t from) {
        for (const auto& stats : peer.engine->RemoteVideo()) {
            if (stats.uid == from) {
                return stats;
            }
        }
        return {};
    }

    // Order matters: the broker is built from the folder's path, and destruction runs in reverse,
    // so the engines go first, then the broker, then the folder.
    Testing::ScratchFolder _folder;
    Sandbox::BrokerProcess _broker;
    std::vector<std::unique_ptr<Peer>> _peers;
};

TEST_F(ChannelVideoTest, TheAudienceSeesTheOwnersMovingPictureWithoutEnablingVideoWhileGuestsSendNone) {
    auto& owner = Broadcasting();
    auto& viewer = Joined(2, {.clientRole = ClientRole::Audience});
    // A guest on a seat is a broadcaster too, and even with video on it publishes no camera.
    auto& guest = Joined(3, {.clientRole = ClientRole::Broadcaster});
    guest.engine->EnableVideo();

    VideoSurface surface;
    surface.SetForUser(Owner, Channel, VideoSourceType::Remote);
    surface.SetEnable(true);
    // ASSERT ends the test here on a timeout, because the frame is dereferenced right after.
    ASSERT_TRUE(Pump([&] { return surface.Update(*viewer.engine); }));
    const auto first = surface.Frame();
    EXPECT_EQ(first->width, 160);
    EXPECT_EQ(first->height, 352);
    EXPECT_GT(first->captureUs, 0u);
    EXPECT_TRUE(viewer.events->present.contains(Owner));

    // Half a second later the test picture's square has moved.
    std::shared_ptr<const VideoFrame> later = first;
    Pump([&] {
        surface.Update(*viewer.engine);
        later = surface.Frame();
        return later->captureUs > first->captureUs + 500'000;
    });
    ASSERT_GT(later->captureUs, first->captureUs + 500'000);
    std::size_t changed = 0;
    // At 160 by 352 there are 56320 pixels, so more than 2816 of them must differ.
    for (std::size_t i = 0; i < first->pixels.size(); ++i) {
        changed += first->pixels[i] != later->pixels[i] ? 1 : 0;
    }
    EXPECT_GT(changed, first->pixels.size() / 20);

    // By now the peers have been pumped for over half a second of video, which gives a guest's
    // picture time to show up if one were sent.
    EXPECT_EQ(viewer.engine->LatestVideoFrame(3), nullptr);
    EXPECT_EQ(Stats(viewer, 3).receivedFrames, 0u);
    EXPECT_NE(guest.engine->LatestVideoFrame(Owner), nullptr) << "a broadcaster receives pictures as well";
    // Uid 0 stands for the engine's own camera picture.
    EXPECT_EQ(owner.engine->LatestVideoFrame(0)->width, 160) << "the owner sees its own camera";

    surface.SetEnable(false);
    EXPECT_EQ(surface.Frame(), nullptr);
    EXPECT_FALSE(surface.Update(*viewer.engine));
}

TEST_F(ChannelVideoTest, ALateJoinerIsToldOfTheOwnerAndGetsAPictureItCanStartFrom) {
    auto& owner = Broadcasting();
    auto& early = Joined(2, {});
    ASSERT_NE(NextPicture(early, Owner), nullptr);
    // Well past the first key frame: only a new key frame lets the newcomer start.
    Pump([] { return false; }, 0.3);
    auto& late = Joined(4, {});
    ASSERT_NE(NextPicture(late, Owner), nullptr);
    EXPECT_TRUE(late.events->present.contains(Owner));
    // The owner answers the newcomer with a key frame instead of leaving it to wait for the
    // next one of the interval (15 pictures).
    EXPECT_LE(Stats(late, Owner).receivedFrames, 4u);
    (void)owner;
}

TEST_F(ChannelVideoTest, CorruptPicturesAreDroppedAndTheRealPictureGoesOn) {
    auto& viewer = Joined(2, {});
    // Uid 3 has no engine in this test; whatever the viewer counts for it comes from these raw
    // payloads.
    RawPublisher hostile(_broker.Port(), 3, "tok-3");
    const auto topic = ChannelTopics::Topic(App, Channel, 3, ChannelTopics::Kind::Video);

    VideoEncoder encoder;
    ASSERT_TRUE(encoder.Open({.width = 160, .height = 352}));
    VideoFrame picture;
    picture.Resize(160, 352);
    VideoCamera::DrawTestPicture(0, picture);
    VideoEncoder::Packet key;
    // The `true` asks for a key frame, which can be decoded without any earlier picture.
    ASSERT_TRUE(encoder.Encode(picture, true, key));
    std::vector<std::uint8_t> cut(key.bytes.begin(),
                                  key.bytes.begin() + static_cast<std::ptrdiff_t>(key.bytes.size() / 4));
    std::vector<std::uint8_t> garbled = key.bytes;
    // Leaves the first six bytes alone and flips bits in every second byte after them. XOR with a
    // non-zero value is certain to change each byte it touches.
    for (std::size_t i = 6; i < garbled.size(); i += 2) {
        garbled[i] ^= 0xA5;
    }
    // Sequence and capture time stay fixed at 1, so framed payloads differ only in the key flag
    // and the picture bytes.
    const auto framed = [](bool keyFrame, const std::vector<std::uint8_t>& bytes) {
        std::vector<std::uint8_t> out;
        ChannelPackets::WriteVideo(out, {.key = keyFrame, .sequence = 1, .captureUs = 1, .picture = bytes});
        return out;
    };
    const std::vector<std::vector<std::uint8_t>> bad = {
        {'V'},
        {'X', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        framed(true, std::vector<std::uint8_t>(3000, 0xFF)),
        framed(true, cut),
        framed(true, garbled),
        framed(false, key.bytes),  // a picture that depends on one never seen
    };
    for (const auto& payload : bad) {
        hostile.Publish(topic, payload);
    }
    // Six payloads went out and five counted drops are enough. Waiting here settles them before
    // the sound picture is sent.
    ASSERT_TRUE(Pump([&] { return Stats(viewer, 3).droppedFrames >= 5; }));

    // A sound picture from the same sender still shows afterwards.
    VideoEncoder::Packet next;
    ASSERT_TRUE(encoder.Encode(picture, true, next));
    hostile.Publish(topic, framed(true, next.bytes));
    const auto shown = NextPicture(viewer, 3);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 160);
    // Exactly one decoded picture also shows that none of the bad payloads was counted as decoded.
    EXPECT_EQ(Stats(viewer, 3).decodedFrames, 1u);
}

TEST_F(ChannelVideoTest, TheBeautyExtensionChangesWhatTheAudienceGets) {
    auto& owner = Broadcasting();
    auto& viewer = Joined(2, {});
    const auto plain = NextPicture(viewer, Owner);
    ASSERT_NE(plain, nullptr);

    auto& engine = *owner.engine;
    // The same call succeeds further down; it is refused here because no provider has been loaded
    // and no extension enabled yet.
    EXPECT_EQ(engine.SetExtensionProperty("FaceBeauty", "BeautyEffect", "htSetRenderEnable", R"({"enable":true})"),
              ChannelError::NotInitialised);
    // A file path is refused, while the bare provider name on the next line is accepted.
    EXPECT_EQ(engine.LoadExtensionProvider("/tmp/libevil.so"), ChannelError::InvalidArgument);
    EXPECT_EQ(engine.LoadExtensionProvider("FaceBeautyExtension"), ChannelError::Ok);
    EXPECT_EQ(engine.EnableExtension("Other", "BeautyEffect", true), ChannelError::InvalidArgument);
    EXPECT_EQ(engine.EnableExtension("FaceBeauty", "BeautyEffect", true), ChannelError::Ok);
    EXPECT_EQ(engine.SetExtensionProperty("FaceBeauty", "BeautyEffect", "htSetRenderEnable", R"({"enable":true})"), 0);
    EXPECT_EQ(engine.SetExtensionProperty("FaceBeauty", "BeautyEffect", "htSetBeauty", R"({"type":0,"value":100})"), 0);
    // The lone brace is incomplete JSON and must give a negative result, where the calls above
    // give 0.
    EXPECT_LT(engine.SetExtensionProperty("FaceBeauty", "BeautyEffect", "htSetBeauty", "{"), 0);

    // Pictures already on their way were taken before; wait for a whitened one.
    std::shared_ptr<const VideoFrame> whitened = plain;
    // `whitened` starts as the plain picture, so the difference is 0 until a new one arrives. A
    // plain mean of 100 needs a picture above 125 to pass. The last picture seen is kept for the
    // failure message.
    const bool brighter = Pump([&] {
        if (auto latest = viewer.engine->LatestVideoFrame(Owner); latest && latest != whitened) {
            whitened = latest;
        }
        return MeanLuma(*whitened) > MeanLuma(*plain) + 25;
    });
    EXPECT_TRUE(brighter) << MeanLuma(*plain) << " -> " << MeanLuma(*whitened);
}

TEST_F(ChannelVideoTest, ThePreviewRunsWithoutAChannelAndAMissingCameraFileShowsTheTestPicture) {
    // This engine isn't in the peer list, so Pump() below only lets time pass for it, and its
    // preview has to appear without any Update() call.
    ChannelEngine engine(nullptr, "/nonexistent/camera.mp4");
    ASSERT_EQ(engine.Initialise({.appId = App, .brokerUrl = _broker.Url()}), ChannelError::Ok);
    EXPECT_EQ(engine.SetVideoEncoderConfiguration({.width = 0, .height = 100}), ChannelError::InvalidArgument);
    ASSERT_EQ(engine.SetVideoEncoderConfiguration(Config()), ChannelError::Ok);
    engine.StartPreview();
    Pump([] { return false; }, 0.2);
    EXPECT_EQ(engine.LatestVideoFrame(0), nullptr) << "nothing before video is enabled";
    engine.EnableVideo();
    ASSERT_TRUE(PollUntil([&] { return engine.LatestVideoFrame(0) != nullptr; }));
    const auto preview = engine.LatestVideoFrame(0);
    EXPECT_EQ(preview->width, 160);
    EXPECT_EQ(preview->height, 352);
    engine.DisableVideo();
    // Checked without polling: the picture must be gone as soon as DisableVideo() returns.
    EXPECT_EQ(engine.LatestVideoFrame(0), nullptr);
}

}  // namespace
}  // namespace Ulvane::Platform
