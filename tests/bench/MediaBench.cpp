#include "platform/media/Mixer.h"
#include "platform/media/OpusFrameEncoder.h"
#include "platform/media/PitchShifter.h"
#include "platform/media/SineGenerator.h"
#include "platform/media/VoiceSource.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace Ulvane::Platform {
namespace {

// One 10 ms device period with eight remote voices, each taking in and decoding a new
// 20 ms frame every other period: the cost of the audio callback in a full room.
void MixerPeriodWithEightVoices(benchmark::State& state) {
    OpusFrameEncoder encoder(1);
    SineGenerator tone(440);
    std::vector<float> pcm(960);
    std::vector<std::vector<std::uint8_t>> packets;
    for (int i = 0; i < 64; ++i) {
        tone.Fill(pcm.data(), 960);
        packets.push_back(encoder.Encode(pcm));
    }
    Mixer mixer;
    std::vector<std::unique_ptr<VoiceSource>> voices;
    for (std::uint32_t id = 1; id <= 8; ++id) {
        voices.push_back(std::make_unique<VoiceSource>());
        mixer.Add(voices.back().get(), id);
    }
    std::vector<float> out(480 * 2);
    std::uint16_t sequence = 0;
    for (auto _ : state) {
        if (sequence % 2 == 0) {
            for (auto& voice : voices) {
                voice->Push(static_cast<std::uint16_t>(sequence / 2), packets[(sequence / 2) % packets.size()]);
            }
        }
        ++sequence;
        mixer.Render(out.data(), 480);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 480);
}
BENCHMARK(MixerPeriodWithEightVoices);

// Shifting 10 ms of stereo accompaniment by two semitones, on the player's worker.
void PitchShiftTenMilliseconds(benchmark::State& state) {
    PitchShifter shifter(2);
    shifter.SetSemitones(2);
    const auto in = SineGenerator::Tone(440, 0.01, 2);
    std::vector<float> out(in.size());
    for (auto _ : state) {
        shifter.Process(in.data(), out.data(), 480);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 480);
}
BENCHMARK(PitchShiftTenMilliseconds);

}  // namespace
}  // namespace Ulvane::Platform
