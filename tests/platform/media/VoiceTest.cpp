#include "platform/media/AudioFormat.h"
#include "platform/media/JitterBuffer.h"
#include "platform/media/Mixer.h"
#include "platform/media/OpusFrameDecoder.h"
#include "platform/media/OpusFrameEncoder.h"
#include "platform/media/SineGenerator.h"
#include "platform/media/StreamSource.h"
#include "platform/media/VoiceSource.h"
#include "support/FakeAudioDevice.h"

#include <gtest/gtest.h>

namespace Ulvane::Platform {
namespace {

constexpr int Frame = AudioFormat::FrameSamples;

// Twenty-millisecond Opus frames of a steady tone.
std::vector<std::vector<std::uint8_t>> EncodedTone(double frequency, int count) {
    OpusFrameEncoder encoder(1);
    SineGenerator tone(frequency);
    std::vector<float> pcm(Frame);
    std::vector<std::vector<std::uint8_t>> packets;
    for (int i = 0; i < count; ++i) {
        tone.Fill(pcm.data(), Frame);
        packets.push_back(encoder.Encode(pcm));
    }
    return packets;
}

TEST(OpusTest, AToneSurvivesTheRoundTripAndDamagedFramesAreRefused) {
    const auto packets = EncodedTone(440, 50);
    OpusFrameDecoder decoder(1);
    std::vector<float> pcm(Frame);
    std::vector<float> all;
    for (const auto& packet : packets) {
        ASSERT_GT(packet.size(), 0u);
        ASSERT_EQ(decoder.Decode(packet, pcm), Frame);
        all.insert(all.end(), pcm.begin(), pcm.end());
    }
    EXPECT_NEAR(EstimateFrequency(std::span(all).subspan(Frame * 5)), 440, 1);

    const std::vector<std::uint8_t> garbage(4000, 0xff);
    EXPECT_FALSE(OpusFrameDecoder::IsValidFrame(garbage));
    EXPECT_FALSE(OpusFrameDecoder::IsValidFrame({}));
    EXPECT_LT(decoder.Decode(garbage, pcm), 0);
    EXPECT_EQ(*std::max_element(pcm.begin(), pcm.end()), 0.0f);
    // A valid packet of 60 ms is still not one of our frames.
    OpusFrameEncoder encoder(1);
    std::vector<std::uint8_t> longPacket(OpusFrameEncoder::MaxPacketBytes);
    EXPECT_LT(encoder.Encode(std::vector<float>(Frame * 3), longPacket), 0);
}

class JitterBufferTest : public ::testing::Test {
protected:
    JitterBuffer::Outcome PullOne() { return _buffer.Pull(_pcm); }
    void Push(std::uint16_t sequence, std::int64_t arrivalFrames) {
        _buffer.Push(sequence, _packets[sequence % _packets.size()], arrivalFrames * Frame);
    }

    std::vector<std::vector<std::uint8_t>> _packets = EncodedTone(440, 64);
    JitterBuffer _buffer{1};
    std::vector<float> _pcm = std::vector<float>(Frame);
};

TEST_F(JitterBufferTest, PutsFramesBackInOrderAndConcealsTheLostOne) {
    using enum JitterBuffer::Outcome;
    // What arrives in each 20 ms: out of order, frame 2 twice, frame 5 never.
    const std::vector<std::vector<std::uint16_t>> arrivals = {{1, 0}, {}, {3, 2, 2}, {4}, {7, 6}, {8}, {9}, {}, {}};
    std::vector<JitterBuffer::Outcome> outcomes;
    float concealedPeak = 0;
    for (std::size_t tick = 0; tick < arrivals.size(); ++tick) {
        for (const auto sequence : arrivals[tick]) {
            Push(sequence, static_cast<std::int64_t>(tick));
        }
        outcomes.push_back(PullOne());
        if (outcomes.back() == Concealed) {
            concealedPeak = *std::max_element(_pcm.begin(), _pcm.end());
        }
    }
    EXPECT_EQ(_buffer.Stats().late, 1u);
    EXPECT_EQ(outcomes,
              (std::vector{Decoded, Decoded, Decoded, Decoded, Decoded, Concealed, Decoded, Decoded, Decoded}));
    // Concealment carries the tone on instead of leaving a hole.
    EXPECT_GT(concealedPeak, 0.1f);

    // Frame 5 turning up now is too late to play.
    EXPECT_FALSE(_buffer.Push(5, _packets[5], 9 * Frame));
    EXPECT_EQ(_buffer.Stats().late, 2u);
    // Frame 9 is the last: then a few guesses, and silence until the buffer has filled
    // up to its target again (which the reordering above has raised).
    EXPECT_EQ(PullOne(), Decoded);
    EXPECT_EQ(PullOne(), Concealed);
    EXPECT_EQ(PullOne(), Concealed);
    EXPECT_EQ(PullOne(), Concealed);
    EXPECT_EQ(PullOne(), Silence);
    ASSERT_EQ(_buffer.TargetDelayFrames(), 4);
    for (std::uint16_t sequence = 20; sequence < 23; ++sequence) {
        Push(sequence, sequence);
        EXPECT_EQ(PullOne(), Silence);
    }
    Push(23, 23);
    EXPECT_EQ(PullOne(), Decoded);
}

TEST_F(JitterBufferTest, TargetDelayFollowsTheJitterAndSequencesWrap) {
    EXPECT_EQ(_buffer.TargetDelayFrames(), 2);
    // Every fourth frame arrives 100 ms late.
    for (int i = 0; i < 40; ++i) {
        Push(static_cast<std::uint16_t>(65500 + i), i + (i % 4 == 0 ? 5 : 0));
    }
    EXPECT_GE(_buffer.TargetDelayFrames(), 6);
    // A calm stretch lowers it again, a frame at a time.
    for (int i = 40; i < 800; ++i) {
        Push(static_cast<std::uint16_t>(65500 + i), i);
        PullOne();
    }
    EXPECT_EQ(_buffer.TargetDelayFrames(), 2);
    EXPECT_EQ(_buffer.Stats().late, 0u);
    // Across the wrap from 65535 to 0 nothing was taken for late or lost after the start.
    EXPECT_EQ(_buffer.Stats().concealed, 0u);
}

TEST(VoiceSourceTest, FramesFromTheNetworkPlayThroughTheMixerAtTheirVolume) {
    const auto packets = EncodedTone(440, 50);
    VoiceSource voice;
    StreamSource monitor(1, 4800);
    Mixer mixer;
    ASSERT_TRUE(mixer.Add(&voice, 42));
    ASSERT_TRUE(mixer.Add(&monitor, 0));
    EXPECT_FALSE(mixer.Add(&voice, 7));
    Testing::FakeAudioDevice device;
    device.Start(&mixer, nullptr);
    EXPECT_FALSE(voice.Push(1, std::vector<std::uint8_t>(3, 0)));
    for (std::uint16_t i = 0; i < 50; ++i) {
        ASSERT_TRUE(voice.Push(i, packets[i]));
        device.Step(Frame / 2);
        device.Step(Frame / 2);
    }
    const auto left = device.PlayedChannel(0);
    EXPECT_NEAR(EstimateFrequency(std::span(left).subspan(Frame * 10)), 440, 1);
    const auto levels = mixer.Levels();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].id, 42u);
    EXPECT_GT(levels[0].level, 100);
    EXPECT_EQ(levels[1].level, 0);

    // The two sources add up; the muted voice drops out.
    const auto tone = SineGenerator::Tone(440, 0.1);
    monitor.Write(tone.data(), 480);
    voice.SetMuted(true);
    device.ClearPlayed();
    device.Step(480);
    EXPECT_NEAR(device.Played()[200], tone[100], 1e-6);
    voice.SetMuted(false);
    voice.SetVolume(0);
    monitor.SetVolume(200);
    monitor.Write(tone.data(), 480);
    mixer.SetVolume(50);
    device.ClearPlayed();
    device.Step(480);
    EXPECT_NEAR(device.Played()[201], tone[100], 1e-6);
    mixer.Remove(&voice);
    EXPECT_FALSE(mixer.Contains(&voice));
    EXPECT_EQ(mixer.Levels().size(), 1u);
}

TEST(MixerTest, ALoudSumIsTurnedDownInsteadOfClippedAndComesBackOnceItIsQuiet) {
    // Two copies of a loud tone would peak at 1.6: well past full scale.
    StreamSource first(1, 96000);
    StreamSource second(1, 96000);
    Mixer mixer;
    ASSERT_TRUE(mixer.Add(&first));
    ASSERT_TRUE(mixer.Add(&second));
    Testing::FakeAudioDevice device;
    device.Start(&mixer, nullptr);
    const auto loud = SineGenerator::Tone(440, 0.5, 1, 0.8);
    first.Write(loud.data(), static_cast<int>(loud.size()));
    second.Write(loud.data(), static_cast<int>(loud.size()));
    device.StepMs(500);
    const auto played = device.PlayedChannel(0);
    float peak = 0;
    for (const float sample : played) {
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_LE(peak, Mixer::LimiterCeiling + 1e-4F);
    EXPECT_GT(peak, Mixer::LimiterCeiling - 0.05F) << "turned down no more than needed";
    EXPECT_NEAR(EstimateFrequency(std::span(played).subspan(Frame * 5)), 440, 1) << "the tone keeps its shape";

    // A quiet tone a second later plays as it is.
    const auto quiet = SineGenerator::Tone(440, 1.5, 1, 0.2);
    first.Write(quiet.data(), static_cast<int>(quiet.size()));
    device.ClearPlayed();
    device.StepMs(1500);
    const auto after = device.PlayedChannel(0);
    float tailPeak = 0;
    for (const float sample : std::span(after).last(Frame)) {
        tailPeak = std::max(tailPeak, std::abs(sample));
    }
    EXPECT_NEAR(tailPeak, 0.2, 2e-3);
}

}  // namespace
}  // namespace Ulvane::Platform
