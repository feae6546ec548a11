/*
 * Plays a generated two-second song through the player, the mixer and a fake output device, and
 * judges what was heard by estimating its frequency. The fixture writes the song to a scratch
 * folder, hooks a recording observer to the player and puts the player in the mixer that the
 * device pulls from. A test first opens the file and polls until opening ends, then steps the
 * device in 10 ms periods. Update() has to be called along the way, because state changes and
 * positions are checked after it. No real sound hardware or real playing time is involved.
 */
#include "platform/media/MediaPlayer.h"
#include "platform/media/Mixer.h"
#include "platform/media/SineGenerator.h"
#include "platform/media/WavWriter.h"
#include "support/FakeAudioDevice.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ulvane::Platform {
namespace {

using Testing::PollUntil;

// Both vectors grow in the same callback, so the same index in states and errors describes one
// change.
struct Recorder : MediaPlayerObserver {
    std::vector<MediaPlayerState> states;
    std::vector<MediaPlayerError> errors;
    std::vector<std::int64_t> positions;
    int completed = 0;
    void OnStateChanged(MediaPlayerState state, MediaPlayerError error) override {
        states.push_back(state);
        errors.push_back(error);
    }
    void OnPositionChanged(std::int64_t positionMs) override { positions.push_back(positionMs); }
    void OnCompleted() override { ++completed; }
};

// A stereo file: accompaniment (left) at 440 Hz, vocals (right) at 660 Hz; in its second
// second the left side climbs to 880 Hz, so that a seek can be heard.
std::vector<float> Song() {
    const auto low = SineGenerator::Tone(440, 1.0);
    const auto high = SineGenerator::Tone(880, 1.0);
    const auto right = SineGenerator::Tone(660, 2.0);
    std::vector<float> stereo;
    for (std::size_t i = 0; i < right.size(); ++i) {
        // Sample 47999 is the last of the 440 Hz tone and sample 48000 takes high[0]; the two
        // one-second tones together are exactly as long as the right side.
        stereo.push_back(i < low.size() ? low[i] : high[i - low.size()]);
        stereo.push_back(right[i]);
    }
    return stereo;
}

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _path = (_folder.Path() / "song.wav").string();
        const auto song = Song();
        // The writer takes frames, not samples: 192000 interleaved values are 96000 stereo frames.
        ASSERT_TRUE(WavWriter::WriteFile(_path, song.data(), static_cast<int>(song.size() / 2), 2));
        _player.SetObserver(_recorder);
        _mixer.Add(&_player);
        _device.Start(&_mixer, nullptr);
    }
    // The mixer was given a bare pointer, so the player is taken out while both objects still
    // exist.
    void TearDown() override { _mixer.Remove(&_player); }

    // Open() returning 0 only means that the request was accepted; the outcome shows in State()
    // later, so the poll itself drives Update(). A failed ASSERT leaves this helper only, and the
    // calling test runs on.
    void OpenAndWait(std::int64_t startMs = 0) {
        ASSERT_EQ(_player.Open(_path, startMs), 0);
        ASSERT_TRUE(PollUntil([&] {
            _player.Update();
            return _player.State() == MediaPlayerState::OpenCompleted;
        }));
    }

    // Steps the device by 10 ms periods once the player has decoded that far, as a real
    // device would find it after a moment.
    void PlayFor(int ms) {
        // 200 ms gives 20 steps of 480 frames; a remainder below 10 ms is dropped.
        for (int step = 0; step < ms / 10; ++step) {
            // Near the end of the song fewer than 480 frames may be left, so without the second
            // condition the poll would wait for frames that never come.
            ASSERT_TRUE(PollUntil([&] { return _player.BufferedFrames() >= 480 || _player.IsDecodedToEnd(); }));
            _device.Step(480);
            _player.Update();
        }
    }

    std::vector<float> Side(int channel, std::size_t skipFrames = 0) const {
        auto side = _device.PlayedChannel(channel);
        // The skip is cut to what was played, so too large a value gives an empty result instead
        // of erasing past the end.
        side.erase(side.begin(), side.begin() + static_cast<std::ptrdiff_t>(std::min(skipFrames, side.size())));
        return side;
    }

    // Members are destroyed in reverse order, so the device, the mixer and the player are gone
    // before the folder with the song.
    Testing::ScratchFolder _folder;
    std::string _path;
    std::shared_ptr<Recorder> _recorder = std::make_shared<Recorder>();
    MediaPlayer _player;
    Mixer _mixer;
    Testing::FakeAudioDevice _device;
};

TEST_F(MediaPlayerTest, LeftOrRightTrackPlaysOnBothSides) {
    OpenAndWait();
    EXPECT_EQ(_player.Duration(), 2000);
    const struct {
        MediaPlayer::DualMonoMode mode;
        double left;
        double right;
    } cases[] = {{MediaPlayer::DualMonoMode::Left, 440, 440},
                 {MediaPlayer::DualMonoMode::Right, 660, 660},
                 {MediaPlayer::DualMonoMode::Stereo, 440, 660}};
    _player.Play();
    // The song plays on through the three cases, 600 ms in all, and so stays in the first second,
    // where the left side is still 440 Hz.
    for (const auto& item : cases) {
        _device.ClearPlayed();
        _player.SetDualMonoMode(item.mode);
        PlayFor(200);
        EXPECT_NEAR(EstimateFrequency(Side(0)), item.left, 2) << static_cast<int>(item.mode);
        EXPECT_NEAR(EstimateFrequency(Side(1)), item.right, 2) << static_cast<int>(item.mode);
    }
}

TEST_F(MediaPlayerTest, PositionCountsTheFramesPlayedAndIsReportedEveryFrame) {
    OpenAndWait();
    EXPECT_EQ(_player.Play(), 0);
    PlayFor(500);
    EXPECT_EQ(_player.Position(), 500);
    // 500 ms are 50 steps with one Update() each, hence positions 10, 20 and so on up to 500.
    ASSERT_EQ(_recorder->positions.size(), 50u);
    EXPECT_EQ(_recorder->positions.front(), 10);
    EXPECT_EQ(_recorder->positions.back(), 500);

    // Paused, the device plays silence and the position stands; nothing is reported.
    EXPECT_EQ(_player.Pause(), 0);
    _device.ClearPlayed();
    _device.StepMs(300);
    _player.Update();
    EXPECT_EQ(_player.Position(), 500);
    EXPECT_EQ(EstimateFrequency(Side(0)), 0);
    EXPECT_EQ(_recorder->positions.size(), 50u);

    EXPECT_EQ(_player.Resume(), 0);
    PlayFor(100);
    EXPECT_EQ(_player.Position(), 600);
    EXPECT_EQ(_recorder->states,
              (std::vector{MediaPlayerState::Opening, MediaPlayerState::OpenCompleted, MediaPlayerState::Playing,
                           MediaPlayerState::Paused, MediaPlayerState::Playing}));
}

TEST_F(MediaPlayerTest, SeekAndOpenAtAPositionPlayFromThere) {
    OpenAndWait();
    _player.Play();
    PlayFor(100);
    EXPECT_EQ(_player.Seek(1200), 0);
    EXPECT_EQ(_player.Position(), 1200);  // at once, before the device has played a frame
    // Drops what was heard before the seek, which would otherwise mix 440 Hz into the estimate.
    _device.ClearPlayed();
    PlayFor(200);
    EXPECT_EQ(_player.Position(), 1400);
    EXPECT_NEAR(EstimateFrequency(Side(0)), 880, 2);

    _player.Seek(300);
    _device.ClearPlayed();
    PlayFor(200);
    EXPECT_NEAR(EstimateFrequency(Side(0)), 440, 2);

    _player.Stop();
    EXPECT_EQ(_player.Position(), 0);
    OpenAndWait(1500);
    EXPECT_EQ(_player.Position(), 1500);
    _player.Play();
    _device.ClearPlayed();
    PlayFor(200);
    EXPECT_EQ(_player.Position(), 1700);
    EXPECT_NEAR(EstimateFrequency(Side(0)), 880, 2);
}

TEST_F(MediaPlayerTest, PitchPlusTwoRaisesTheToneAndKeepsItsLength) {
    // This replaces the fixture's song and must happen before the file is opened. Both sides carry
    // the same tone here.
    const auto tone = SineGenerator::Tone(440, 2.0, 2);
    ASSERT_TRUE(WavWriter::WriteFile(_path, tone.data(), static_cast<int>(tone.size() / 2), 2));
    _player.SetPitch(2);
    OpenAndWait();
    _player.Play();
    // The extra 300 ms leave room for delayed sound to come out and for completion to be reported;
    // the position still ends at the song's own 2000 ms.
    PlayFor(2300);
    EXPECT_EQ(_recorder->completed, 1);
    EXPECT_EQ(_recorder->states.back(), MediaPlayerState::PlaybackCompleted);
    EXPECT_EQ(_player.Position(), 2000);

    const auto left = Side(0);
    const auto loud = [](float sample) { return std::abs(sample) > 0.05f; };
    const auto first = std::find_if(left.begin(), left.end(), loud);
    // base() of the reverse iterator points one past the last loud sample, so last - first counts
    // the frames from the first loud one to the last.
    const auto last = std::find_if(left.rbegin(), left.rend(), loud).base();
    const double seconds = static_cast<double>(last - first) / 48000.0;
    EXPECT_NEAR(seconds, 2.0, 2.0 * 0.02);
    // Skips the first 100 ms and measures one second: 440 × 2^(2/12) is about 493.9 Hz.
    EXPECT_NEAR(EstimateFrequency(std::span(left.data() + 4800, 48000)), 493.9, 493.9 * 0.01);
}

TEST_F(MediaPlayerTest, AMissingFileFailsWithItsReasonAndCompletionRestartsFromTheTop) {
    ASSERT_EQ(_player.Open((_folder.Path() / "absent.mp3").string()), 0);
    ASSERT_TRUE(PollUntil([&] {
        _player.Update();
        return _player.State() == MediaPlayerState::Failed;
    }));
    EXPECT_EQ(_recorder->errors.back(), MediaPlayerError::FileNotFound);
    EXPECT_EQ(_player.Play(), -1);

    // Only 100 ms of the song remain, so 200 ms of playing run past its end.
    OpenAndWait(1900);
    _player.Play();
    PlayFor(200);
    EXPECT_EQ(_player.State(), MediaPlayerState::PlaybackCompleted);
    EXPECT_EQ(_player.Play(), 0);
    EXPECT_EQ(_player.Position(), 0);
    _device.ClearPlayed();
    PlayFor(100);
    // 440 Hz proves the restart from the top, since the end of the song sounds at 880 Hz.
    EXPECT_NEAR(EstimateFrequency(Side(0)), 440, 2);
}

}  // namespace
}  // namespace Ulvane::Platform
