/*
 * Shifts pitch by reading overlapping windowed grains from a ring of past input at a changed rate.
 * `Process` stores input, calls `MakeGrain` whenever another hop has arrived, and copies finished
 * frames out. `MakeGrain` asks `BestStart` where to read, adds the grain into `_sum` and passes
 * the finished half to `_ready`. Positions are running frame counts since `Reset`, reduced modulo
 * the ring size only on access.
 */
#include "platform/media/PitchShifter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ulvane::Platform {
namespace {

// At most two hops, 1024 frames, wait here unread, so the ring never laps its reader.
constexpr int ReadyFrames = 4096;

}  // namespace

PitchShifter::PitchShifter(int channels)
    : _channels(channels),
      _history(static_cast<std::size_t>(HistoryFrames) * channels),
      _sum(static_cast<std::size_t>(Grain) * channels),
      _ready(static_cast<std::size_t>(ReadyFrames) * channels),
      _window(Grain),
      _target(Hop),
      _candidates(2 * Search + Hop) {
    // A periodic Hann window: two of them half a grain apart add up to exactly one.
    for (int j = 0; j < Grain; ++j) {
        _window[j] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * j / Grain));
    }
    Reset();
}

void PitchShifter::Reset() {
    std::fill(_history.begin(), _history.end(), 0.0f);
    std::fill(_sum.begin(), _sum.end(), 0.0f);
    _written = 0;
    _grainTime = 0;
    // This also keeps the stale `_previousStart` and `_previousRate` from being used.
    _first = true;
    // Half a grain of silence up front lets every call give back as many frames as it took.
    _readyRead = 0;
    _readyWritten = Hop;
    std::fill(_ready.begin(), _ready.end(), 0.0f);
}

float PitchShifter::History(std::int64_t frame, int channel) const {
    if (frame < 0 || frame >= _written || frame < _written - HistoryFrames) {
        return 0.0f;
    }
    return _history[static_cast<std::size_t>(frame % HistoryFrames) * _channels + channel];
}

float PitchShifter::Interpolated(double frame, int channel) const {
    // Floor, not truncation, since positions before the start are negative: -0.25 gives frame -1
    // and fraction 0.75.
    const double base = std::floor(frame);
    const auto whole = static_cast<std::int64_t>(base);
    const auto fraction = static_cast<float>(frame - base);
    const float a = History(whole, channel);
    const float b = History(whole + 1, channel);
    return a + (b - a) * fraction;
}

float PitchShifter::Mono(std::int64_t frame) const {
    float sum = 0;
    for (int c = 0; c < _channels; ++c) {
        sum += History(frame, c);
    }
    return sum;
}

std::int64_t PitchShifter::BestStart(std::int64_t nominal, std::int64_t continuation) {
    for (int i = 0; i < Hop; ++i) {
        _target[i] = Mono(continuation + i);
    }
    const std::int64_t first = nominal - Search;
    for (int i = 0; i < 2 * Search + Hop; ++i) {
        _candidates[i] = Mono(first + i);
    }
    // Correlation divided by the candidate's own loudness, so that a louder passage does not win
    // merely by being loud. The target's energy is the same for all offsets and is left out. The
    // tiny starting energy avoids dividing by zero in silence.
    const auto score = [&](int offset) {
        double product = 0;
        double energy = 1e-9;
        for (int i = 0; i < Hop; ++i) {
            const double b = _candidates[offset + i];
            product += _target[i] * b;
            energy += b * b;
        }
        return product / std::sqrt(energy);
    };
    // A coarse pass, then the neighbours of its best.
    int best = Search;
    double bestScore = score(best);
    for (int offset = 0; offset <= 2 * Search; offset += 4) {
        const double value = score(offset);
        if (value > bestScore) {
            best = offset;
            bestScore = value;
        }
    }
    const int coarse = best;
    // Three to each side covers what the step of 4 skipped: a coarse best of 260 tries 257 to 263.
    // The bounds use `coarse` so that they stay put while `best` moves.
    for (int offset = std::max(0, coarse - 3); offset <= std::min(2 * Search, coarse + 3); ++offset) {
        const double value = score(offset);
        if (value > bestScore) {
            best = offset;
            bestScore = value;
        }
    }
    return first + best;
}

void PitchShifter::MakeGrain() {
    const int semitones = std::clamp(_semitones.load(std::memory_order_relaxed), -MaxSemitones, MaxSemitones);
    // An octave up gives 2 and an octave down 0.5. At rate 2 the nominal start is `_grainTime` -
    // 1796, and the middle, 512 steps of 2 later, reads `_grainTime` - 772, just as at rate 1.
    const double rate = std::exp2(semitones / 12.0);
    // The grain's middle plays the input from `ReadDelay` ago, whatever the rate.
    const auto nominal = static_cast<std::int64_t>(
        std::llround(static_cast<double>(_grainTime - ReadDelay) + Grain / 2.0 * (1.0 - rate)));
    std::int64_t start = nominal;
    if (semitones != 0 && !_first) {
        // Where the previous grain's second half began reading. That half overlaps this grain's
        // first, so the two waveforms should match there. At pitch 0 the search is skipped and
        // grains follow on exactly, giving back the delayed input.
        const auto continuation = static_cast<std::int64_t>(std::llround(_previousStart + Hop * _previousRate));
        start = BestStart(nominal, continuation);
    }
    for (int j = 0; j < Grain; ++j) {
        const double position = static_cast<double>(start) + j * rate;
        for (int c = 0; c < _channels; ++c) {
            _sum[static_cast<std::size_t>(j) * _channels + c] += _window[j] * Interpolated(position, c);
        }
    }
    _first = false;
    _previousStart = static_cast<double>(start);
    _previousRate = rate;
    // The first half is complete now: hand it over and slide the rest down.
    for (int j = 0; j < Hop; ++j) {
        const auto ready = static_cast<std::size_t>((_readyWritten + j) % ReadyFrames) * _channels;
        for (int c = 0; c < _channels; ++c) {
            _ready[ready + c] = _sum[static_cast<std::size_t>(j) * _channels + c];
        }
    }
    _readyWritten += Hop;
    std::copy(_sum.begin() + static_cast<std::ptrdiff_t>(Hop) * _channels, _sum.end(), _sum.begin());
    std::fill(_sum.begin() + static_cast<std::ptrdiff_t>(Hop) * _channels, _sum.end(), 0.0f);
    _grainTime += Hop;
}

// After each piece `_readyWritten` is still ahead of `_readyRead`, so output never runs short: a
// first call of 100 frames makes no grain and returns 100 of the 512 silent frames from `Reset`.
// Each piece is stored before its output is written, so `in` and `out` may be the same buffer.
void PitchShifter::Process(const float* in, float* out, int frames) {
    // In pieces of at most a hop, so that the history and the finished ring never overflow.
    for (int done = 0; done < frames;) {
        const int count = std::min(Hop, frames - done);
        for (int i = 0; i < count; ++i) {
            const auto slot = static_cast<std::size_t>((_written + i) % HistoryFrames) * _channels;
            std::copy_n(in + static_cast<std::ptrdiff_t>(done + i) * _channels, _channels, _history.begin() + slot);
        }
        _written += count;
        while (_written >= _grainTime + Hop) {
            MakeGrain();
        }
        for (int i = 0; i < count; ++i) {
            const auto slot = static_cast<std::size_t>(_readyRead % ReadyFrames) * _channels;
            std::copy_n(_ready.begin() + slot, _channels, out + static_cast<std::ptrdiff_t>(done + i) * _channels);
            ++_readyRead;
        }
        done += count;
    }
}

}  // namespace Ulvane::Platform
