#pragma once
#include <string>

namespace Ulvane {

// The singer's voice of the demo and of the singing tests: a steady sung tone at `Frequency`
// with a soft second harmonic and a syllable swell, as a mono 48 kHz WAV file, quiet enough
// that the singer's fourfold recording gain does not clip it. Its tone lies
// above everything the sample accompaniments play, so a listener's recording shows whether the
// voice came through.
struct DemoVoice {
    static constexpr double Frequency = 1300;  // Hz

    // False when the file cannot be written.
    static bool Write(const std::string& path, double seconds);
};

}  // namespace Ulvane
