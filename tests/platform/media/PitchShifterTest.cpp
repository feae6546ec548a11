/*
 * Runs steady tones through the pitch shifter in pieces of various sizes and checks pitch,
 * loudness and delay of the result. The shifter returns as many frames as it is given, so its
 * delay shows as a late start and not as missing output. The measurements therefore begin only
 * after the sound has settled.
 */
#include "platform/media/PitchShifter.h"
#include "platform/media/SineGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ulvane::Platform {
namespace {

// One shifter serves all pieces, since its state must carry over from one to the next. With pieces
// of 333, the 96000 samples end in a piece of 96.
std::vector<float> Shift(const std::vector<float>& mono, int semitones, int piece) {
    PitchShifter shifter(1);
    shifter.SetSemitones(semitones);
    std::vector<float> out(mono.size());
    for (std::size_t done = 0; done < mono.size(); done += static_cast<std::size_t>(piece)) {
        const int count = static_cast<int>(std::min<std::size_t>(piece, mono.size() - done));
        shifter.Process(mono.data() + done, out.data() + done, count);
    }
    return out;
}

TEST(PitchShifterTest, MovesATonePitchByTheSemitonesAndKeepsEveryFrame) {
    const auto tone = SineGenerator::Tone(440, 2.0);
    // Odd piece sizes check that the output keeps pace with any input size.
    const struct {
        int semitones;
        int piece;
    } cases[] = {{2, 480}, {-5, 333}, {7, 1024}, {12, 4800}, {-12, 97}, {0, 480}};
    for (const auto& item : cases) {
        const auto out = Shift(tone, item.semitones, item.piece);
        ASSERT_EQ(out.size(), tone.size());
        // Leaves out the first 200 ms, where the delay and the start of the tone would spoil the
        // averages.
        const std::span steady(out.data() + 9600, out.size() - 9600);
        // Twelve semitones double the frequency: 12 gives 880 Hz and -12 gives 220 Hz.
        const double expected = 440.0 * std::exp2(item.semitones / 12.0);
        EXPECT_NEAR(EstimateFrequency(steady), expected, expected * 0.01) << item.semitones << " semitones";
        // Grains that met out of phase would cancel: the loudness stays that of the input.
        double squares = 0;
        float low = 1;
        for (std::size_t block = 0; block + 480 <= steady.size(); block += 480) {
            double blockSquares = 0;
            for (std::size_t i = block; i < block + 480; ++i) {
                blockSquares += steady[i] * steady[i];
            }
            squares += blockSquares;
            const auto rms = static_cast<float>(std::sqrt(blockSquares / 480));
            low = std::min(low, rms);
        }
        // A sine of amplitude 0.5 has an RMS of about 0.354. The overall value could hide a short
        // dropout, so the quietest 10 ms block is checked as well.
        EXPECT_NEAR(std::sqrt(squares / static_cast<double>(steady.size())), 0.5 / std::sqrt(2.0), 0.03);
        EXPECT_GT(low, 0.25f) << item.semitones << " semitones";
    }
}

TEST(PitchShifterTest, AtZeroTheSoundIsOnlyDelayed) {
    const auto tone = SineGenerator::Tone(440, 0.5);
    const auto out = Shift(tone, 0, 480);
    const int latency = PitchShifter::LatencyFrames();
    double worst = 0;
    // Starting past the latency keeps i - latency from going below zero; the further 1024 frames
    // let the output settle.
    for (std::size_t i = static_cast<std::size_t>(latency) + 1024; i < out.size(); ++i) {
        worst = std::max(worst, static_cast<double>(std::abs(out[i] - tone[i - latency])));
    }
    EXPECT_LT(worst, 1e-5);
}

}  // namespace
}  // namespace Ulvane::Platform
