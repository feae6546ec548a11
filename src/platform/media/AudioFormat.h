#pragma once

namespace Ulvane::Platform::AudioFormat {

// The one format of the sound path: 48 kHz, float samples in -1..1. Output is stereo and
// interleaved (left, right); the microphone is mono.
inline constexpr int SampleRate = 48000;
inline constexpr int OutputChannels = 2;
inline constexpr int InputChannels = 1;
// The channel's frame: 20 ms.
inline constexpr int FrameSamples = SampleRate / 50;

inline constexpr double FramesToMs(long long frames) {
    return static_cast<double>(frames) * 1000.0 / SampleRate;
}
inline constexpr long long MsToFrames(long long ms) {
    return ms * SampleRate / 1000;
}

}  // namespace Ulvane::Platform::AudioFormat
