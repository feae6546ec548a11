#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

namespace Ulvane::Platform {

// Raises or lowers the pitch of interleaved 48 kHz sound by whole semitones without changing
// its speed. Each grain of about 21 ms is read back faster or slower from a history of the
// input, and the grains are overlap-added at the places where their waveforms line up best,
// so that the output keeps exactly as many frames as the input. The sound comes out a fixed
// `LatencyFrames()` late, also at pitch 0, so that changing the pitch never shifts it in time.
// One thread; `SetSemitones` may come from any.
class PitchShifter {
public:
    static constexpr int MaxSemitones = 12;

    explicit PitchShifter(int channels);

    // Clamped to ±12; takes effect at the next grain.
    void SetSemitones(int semitones) { _semitones.store(semitones); }
    int Semitones() const { return _semitones.load(); }

    // Shifts `frames` frames from `in` into `out` (as many frames).
    void Process(const float* in, float* out, int frames);
    // Forgets the history, as after a seek.
    void Reset();

    static constexpr int LatencyFrames();

private:
    static constexpr int Grain = 1024;
    static constexpr int Hop = Grain / 2;
    static constexpr int Search = 256;
    static constexpr int HistoryFrames = 8192;
    // Grains are read from this far back, so that even one read at twice the speed never
    // runs past the newest input.
    static constexpr int ReadDelay = Grain + Search + 4;

    float History(std::int64_t frame, int channel) const;
    float Interpolated(double frame, int channel) const;
    float Mono(std::int64_t frame) const;
    // The read start near `nominal` whose waveform best continues the one at `continuation`.
    std::int64_t BestStart(std::int64_t nominal, std::int64_t continuation);
    void MakeGrain();

    int _channels;
    std::atomic<int> _semitones{0};
    std::vector<float> _history;  // ring of the latest input
    std::int64_t _written = 0;    // input frames taken
    std::vector<float> _sum;      // overlap-add of the current and next hop
    std::vector<float> _ready;    // finished output, a ring
    std::int64_t _readyWritten = 0;
    std::int64_t _readyRead = 0;
    std::int64_t _grainTime = 0;  // output time of the next grain
    double _previousStart = 0;    // where the previous grain began reading
    double _previousRate = 1;
    bool _first = true;
    std::vector<float> _window;
    std::vector<float> _target;      // search scratch
    std::vector<float> _candidates;  // search scratch
};

constexpr int PitchShifter::LatencyFrames() {
    return ReadDelay + Hop;
}

}  // namespace Ulvane::Platform
