#include "GardenMusic.h"

#include "AudioWriter.h"

#include <array>
#include <cmath>
#include <vector>

namespace Ulvane::Packer {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Beat = 0.5;  // 120 beats a minute
constexpr int Bars = 8;       // of four beats

double Frequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A plucked note: quick attack, ringing decay, a soft octave above.
void Pluck(std::vector<float>& stereo, double start, double seconds, double frequency, double gain, double pan) {
    const auto rate = AudioWriter::Rate;
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(seconds * rate);
    const auto frames = stereo.size() / 2;
    for (std::size_t index = 0; index < count; ++index) {
        const double t = static_cast<double>(index) / rate;
        const double envelope = std::min(1.0, t * 300) * std::exp(-t * 4.5);
        const double tone = std::sin(2 * Pi * frequency * t) + 0.3 * std::sin(4 * Pi * frequency * t);
        const auto value = static_cast<float>(tone * envelope * gain);
        // Wrapped, so that a note ringing past the end sounds at the start of the next pass.
        const auto frame = (first + index) % frames;
        stereo[2 * frame] += value * static_cast<float>(1 - pan);
        stereo[2 * frame + 1] += value * static_cast<float>(pan);
    }
}

}  // namespace

GeneratedEntry GardenMusic::Generate() {
    const auto frames = static_cast<std::size_t>(Bars * 4 * Beat * AudioWriter::Rate);
    std::vector<float> stereo(2 * frames, 0.0F);
    // C major pentatonic, as semitones from A4.
    constexpr std::array<int, 8> Scale{-9, -7, -5, -2, 0, 3, 5, 7};
    constexpr std::array<int, 32> Tune{0, 2, 4, 2, 5, 4, 2, 1, 0, 2, 4, 5, 7, 5, 4, 2,
                                       3, 4, 5, 4, 2, 1, 0, 1, 2, 4, 2, 1, 0, 1, 0, 0};
    for (std::size_t beat = 0; beat < Tune.size(); ++beat) {
        Pluck(stereo, static_cast<double>(beat) * Beat, 1.6,
              Frequency(Scale[static_cast<std::size_t>(Tune[beat])] + 12), 0.16, 0.6);
        if (beat % 2 == 1) {
            Pluck(stereo, (static_cast<double>(beat) + 0.5) * Beat, 1.0,
                  Frequency(Scale[static_cast<std::size_t>(Tune[beat])] + 7), 0.07, 0.4);
        }
    }
    // Chords of C, A minor, F and G, two bars each.
    constexpr std::array<std::array<int, 3>, 4> Chords{
        {{-21, -17, -14}, {-24, -21, -17}, {-28, -24, -21}, {-26, -22, -19}}};
    for (int bar = 0; bar < Bars; ++bar) {
        const auto& chord = Chords[static_cast<std::size_t>(bar / 2)];
        for (int beat = 0; beat < 4; beat += 2) {
            for (const int note : chord) {
                Pluck(stereo, (bar * 4 + beat) * Beat, 2.2, Frequency(note), 0.09, 0.5);
            }
        }
    }
    return {.package = "GardenPackage",
            .address = "Audio_garden_bg",
            .tags = {"Garden"},
            .extension = ".mp3",
            .bytes = AudioWriter::EncodeMp3(stereo, 96'000)};
}

}  // namespace Ulvane::Packer
