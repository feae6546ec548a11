/*
 * Connects audio devices to sources and sinks and checks what passes through them. The file device
 * runs without real time: a tone written as the microphone's WAV file goes through the microphone
 * path and the mixer into a speaker file, which is decoded and compared with the tone. The SDL
 * tests run in real time and only count frames, in atomics because the device calls from its own
 * thread.
 */
#include "platform/media/AudioFileDecoder.h"
#include "platform/media/FileAudioDevice.h"
#include "platform/media/MicrophonePath.h"
#include "platform/media/Mixer.h"
#include "platform/media/SdlAudioDevice.h"
#include "platform/media/SineGenerator.h"
#include "platform/media/WavWriter.h"
#include "support/LogGuard.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace Ulvane::Platform {
namespace {

TEST(FileAudioDeviceTest, TheMicrophoneFileComesOutOfTheSpeakerFile) {
    Testing::ScratchFolder folder;
    const auto mic = (folder.Path() / "mic.wav").string();
    const auto speaker = (folder.Path() / "speaker.wav").string();
    const auto tone = SineGenerator::Tone(440, 0.5);
    ASSERT_TRUE(WavWriter::WriteFile(mic, tone.data(), static_cast<int>(tone.size()), 1));

    MicrophonePath microphone;
    // Monitoring is what leads the microphone back to the mixer, through the Monitor source added
    // below.
    microphone.SetMonitoring(true);
    Mixer mixer;
    mixer.Add(&microphone.Monitor());
    FileAudioDevice device({.input = mic, .output = speaker, .realTime = false});
    ASSERT_TRUE(device.Start(&mixer, &microphone));
    // A device that is already running refuses a second start.
    EXPECT_FALSE(device.Start(&mixer, &microphone));
    device.Pump(100);  // one second: half of it tone, then silence
    device.Stop();

    AudioFileDecoder decoder;
    ASSERT_TRUE(decoder.Open(speaker, 2)) << decoder.Error();
    // Room for 96,000 stereo frames, twice the expected number, so a file that is too long would
    // show in the count.
    std::vector<float> played(48000 * 2 * 2);
    ASSERT_EQ(decoder.Read(played.data(), 96000), 48000);
    std::vector<float> right;
    // Samples alternate left and right, so odd indexes are the right channel. The first 48,000
    // floats are 24,000 frames, the half second of tone.
    for (std::size_t i = 1; i < 48000; i += 2) {
        right.push_back(played[i]);
    }
    EXPECT_NEAR(EstimateFrequency(right), 440, 1);
    EXPECT_NEAR(played[2 * 1000], tone[1000], 1e-4);  // 16-bit samples
    // From here on the input file has run out, and the output has to be exact silence.
    EXPECT_EQ(*std::max_element(played.begin() + 48000, played.begin() + 96000), 0.0f);

    Testing::ExpectErrorLog("cannot be read");
    FileAudioDevice missing({.input = (folder.Path() / "none.wav").string(), .realTime = false});
    EXPECT_FALSE(missing.Start(&mixer, &microphone));
}

// Counts what a device asks for, from its own thread.
struct CountingSource : AudioSource, AudioSink {
    std::atomic<int> rendered{0};
    std::atomic<int> captured{0};
    void Render(float* stereo, int frames) noexcept override {
        std::fill_n(stereo, frames * 2, 0.0f);
        rendered += frames;
    }
    void Capture(const float*, int frames) noexcept override { captured += frames; }
};

TEST(SdlAudioDeviceTest, TheDummyDriverPullsOutputAndDeliversInput) {
    // SDL reads the variable when audio is initialised, so it is set before the device starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    CountingSource counter;
    SdlAudioDevice device;
    ASSERT_TRUE(device.Start(&counter, &counter));
    EXPECT_TRUE(device.HasSpeaker());
    // Real time: the dummy driver paces itself, so wait for its thread.
    EXPECT_TRUE(Testing::PollUntil([&] { return counter.rendered >= 4800 && counter.captured >= 4800; }, 5));
    device.Stop();
}

TEST(SdlAudioDeviceTest, WithoutASpeakerSoundRunsSilentlyAtTheSamePace) {
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    CountingSource counter;
    SdlAudioDevice device;
    // Starting still succeeds without a usable driver; only HasSpeaker tells the difference, and
    // frames keep being asked for and delivered.
    ASSERT_TRUE(device.Start(&counter, &counter));
    EXPECT_FALSE(device.HasSpeaker());
    EXPECT_TRUE(Testing::PollUntil([&] { return counter.rendered >= 4800 && counter.captured >= 4800; }, 5));
    device.Stop();
    // The environment belongs to the whole process, so a later test would otherwise get the
    // unusable driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace Ulvane::Platform
