/*
 * Feeds generated tones into the microphone side of a fake device and checks every place the voice
 * can go: the monitor heard through the mixer, the buffer to be sent, the level meter and the
 * recorder. Queued input moves only when the device is stepped, and the volume indicator reports
 * only when the clock is advanced and the main scheduler is run. The voice presets are tested
 * apart from the device, by comparing whole processed phrases with each other.
 */
#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/media/AudioFileDecoder.h"
#include "platform/media/AudioRecorder.h"
#include "platform/media/MicrophonePath.h"
#include "platform/media/Mixer.h"
#include "platform/media/SineGenerator.h"
#include "platform/media/VolumeIndicator.h"
#include "support/FakeAudioDevice.h"
#include "support/LogGuard.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace Ulvane::Platform {
namespace {

// A sung phrase stand-in: 150 ms tone bursts with gaps, so that tails and echoes show.
std::vector<float> Phrase() {
    auto tone = SineGenerator::Tone(330, 1.0, 1, 0.4);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        // Blocks of 7200 samples are 150 ms at 48 kHz: samples 0 to 7199 sound, 7200 to 14399 are
        // cleared, and so on.
        if ((i / 7200) % 2 == 1) {
            tone[i] = 0;
        }
    }
    return tone;
}

// Each call has its own effect, so no echo or tail of an earlier preset leaks in. The pieces are
// processed in order and in place, as an effect with memory needs.
std::vector<float> ThroughPreset(VoicePreset preset, const std::vector<float>& input) {
    VoiceEffect effect;
    effect.SetPreset(preset);
    auto samples = input;
    for (std::size_t done = 0; done < samples.size(); done += 480) {
        effect.Process(samples.data() + done, static_cast<int>(std::min<std::size_t>(480, samples.size() - done)));
    }
    return samples;
}

// Root of the squared difference relative to the energy of b: equal signals give 0, and a silent a
// against a sounding b gives about 1. The tiny starting energy avoids dividing by zero when b is
// silent. b must be at least as long as a.
double Distance(const std::vector<float>& a, const std::vector<float>& b) {
    double difference = 0;
    double energy = 1e-12;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference += (a[i] - b[i]) * (a[i] - b[i]);
        energy += b[i] * b[i];
    }
    return std::sqrt(difference / energy);
}

TEST(VoiceEffectTest, EachOfTheEightPresetsIsHeardAndNoTwoSoundAlike) {
    const auto input = Phrase();
    EXPECT_EQ(ThroughPreset(VoicePreset::Off, input), input);
    std::vector<std::vector<float>> outputs;
    for (int index = 1; index <= 8; ++index) {
        const auto output = ThroughPreset(static_cast<VoicePreset>(index), input);
        EXPECT_GT(Distance(output, input), 0.15) << "preset " << index;
        EXPECT_TRUE(
            std::all_of(output.begin(), output.end(), [](float x) { return std::isfinite(x) && std::abs(x) <= 1; }));
        // Compares with every earlier preset, 28 pairs in all; outputs[0] belongs to preset 1,
        // hence the + 1 in the message.
        for (std::size_t other = 0; other < outputs.size(); ++other) {
            EXPECT_GT(Distance(output, outputs[other]), 0.1) << "presets " << index << " and " << other + 1;
        }
        outputs.push_back(output);
    }
}

TEST(MicrophonePathTest, MonitoringPlaysTheVoiceBackInTheSamePeriodAtItsVolume) {
    MicrophonePath microphone;
    Mixer mixer;
    mixer.Add(&microphone.Monitor());
    Testing::FakeAudioDevice device;
    device.Start(&mixer, &microphone);
    // 0.01 s is 480 samples, exactly one device step.
    const auto tone = SineGenerator::Tone(440, 0.01);

    device.QueueInput(tone);
    device.Step(480);
    EXPECT_EQ(*std::max_element(device.Played().begin(), device.Played().end()), 0.0f);  // monitoring is off

    microphone.SetMonitoring(true);
    microphone.SetVolume(50);
    microphone.SetSending(true);
    device.ClearPlayed();
    device.QueueInput(tone);
    device.Step(480);
    const auto left = device.PlayedChannel(0);
    for (std::size_t i = 0; i < 480; ++i) {
        // Comparing equal indices shows that the monitor adds no delay; volume 50 halves each
        // sample.
        ASSERT_NEAR(left[i], tone[i] * 0.5f, 1e-6) << i;
    }
    EXPECT_GT(microphone.Level().Level(), 0);
    std::vector<float> sent(960);
    // Room for 960 is offered but 480 come back: the first period ran before sending was switched
    // on and was not kept.
    EXPECT_EQ(microphone.ReadSent(sent.data(), 960), 480);
    EXPECT_NEAR(sent[100], tone[100] * 0.5f, 1e-6);

    microphone.SetMuted(true);
    device.ClearPlayed();
    device.QueueInput(tone);
    device.Step(480);
    EXPECT_EQ(*std::max_element(device.Played().begin(), device.Played().end()), 0.0f);
}

TEST(MicrophonePathTest, VolumeIndicatorReportsTheLoudSourcesOnTheMainThread) {
    ManualClock clock;
    Clock::Install(&clock);
    MicrophonePath microphone;
    Mixer mixer;
    Testing::FakeAudioDevice device;
    device.Start(&mixer, &microphone);
    VolumeIndicator indicator;
    std::vector<std::vector<Mixer::SourceLevel>> reports;
    std::vector<int> totals;
    indicator.Start(mixer, &microphone, 0.4, [&](const auto& speakers, int total) {
        reports.push_back(speakers);
        totals.push_back(total);
    });
    device.QueueInput(SineGenerator::Tone(440, 1.5, 1, 0.7));
    device.StepMs(1500);
    // 0.39 s is just short of the 0.4 s interval, so running the scheduler must report nothing;
    // the next 0.01 s makes the report due.
    clock.Advance(0.39);
    MainScheduler::Instance().RunPending();
    EXPECT_TRUE(reports.empty());
    clock.Advance(0.01);
    MainScheduler::Instance().RunPending();
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].size(), 1u);
    EXPECT_EQ(reports[0][0].id, 0u);
    // Levels run on a scale to 255, so a tone of amplitude 0.7 should read about 178.5.
    EXPECT_NEAR(reports[0][0].level, 0.7 * 255, 10);
    EXPECT_NEAR(totals[0], 0.7 * 255, 10);
    indicator.Stop();
    // A whole second would hold two more intervals, so an unchanged count shows that the indicator
    // really stopped.
    clock.Advance(1);
    MainScheduler::Instance().RunPending();
    EXPECT_EQ(reports.size(), 1u);
}

TEST(AudioRecorderTest, RecordsTheMicrophoneIntoAnAacFileInAFolderItCreates) {
    Testing::ScratchFolder folder;
    const auto path = folder.Path() / "record" / "take" / "tempaudio.aac";
    MicrophonePath microphone;
    AudioRecorder recorder;
    Testing::FakeAudioDevice device;
    device.Start(nullptr, &microphone);
    microphone.AttachRecorder(&recorder);
    ASSERT_EQ(recorder.Start(path.string()), 0);
    EXPECT_TRUE(recorder.IsRecording());
    device.QueueInput(SineGenerator::Tone(440, 1.0));
    device.StepMs(1000);
    EXPECT_EQ(recorder.Stop(), 0);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(recorder.Stop(), -1);
    microphone.DetachRecorder();

    AudioFileDecoder decoder;
    ASSERT_TRUE(decoder.Open(path.string(), 1)) << decoder.Error();
    // Twice the expected length, so that a file that came out too long is noticed and not cut to
    // fit.
    std::vector<float> decoded(96000);
    const int frames = decoder.Read(decoded.data(), static_cast<int>(decoded.size()));
    EXPECT_NEAR(frames, 48000, 48000 * 0.05);
    // Leaves out the first 100 ms and measures 0.8 s, ending at frame 43200, before the shortest
    // length accepted above.
    EXPECT_NEAR(EstimateFrequency(std::span(decoded.data() + 4800, 38400)), 440, 1);

    Testing::ExpectErrorLog("recording cannot start");
    // A folder already bears the file's name, so no file can be opened there.
    std::filesystem::create_directories(folder.Path() / "blocked");
    EXPECT_LT(recorder.Start((folder.Path() / "blocked").string()), 0);
}

}  // namespace
}  // namespace Ulvane::Platform
