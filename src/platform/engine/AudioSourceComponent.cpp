/*
 * Plays a decoded clip through two parallel tracks: a Voice that the mixer renders on its own
 * thread, and a play time that OnUpdate advances on the main thread. They share only the Voice,
 * whose cursor and gain are atomic. The clip itself is plain data, so each change of it goes
 * through Stop, which takes the Voice out of the mixer first.
 */
#include "platform/engine/AudioSourceComponent.h"

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/media/AudioFileDecoder.h"
#include "platform/media/AudioFormat.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Mixer.h"

#include <algorithm>
#include <atomic>

namespace Ulvane::Platform {

namespace {
Mixer* output = nullptr;
}

// What the mixer's thread plays: the clip is set before the voice joins the mixer and never
// changed while it is in it.
struct AudioSourceComponent::Voice final : AudioSource {
    std::vector<float> clip;
    std::atomic<std::size_t> cursor{0};  // in frames
    std::atomic<float> gain{1};
    Mixer* mixer = nullptr;

    void Render(float* stereo, int frames) noexcept override {
        // The clip holds two floats per frame. With 1000 frames in total, the cursor at 900 and
        // 256 frames asked for, 100 frames sound, 156 are silent and the cursor stops at 1000.
        const std::size_t total = clip.size() / 2;
        std::size_t at = cursor.load(std::memory_order_relaxed);
        const float level = gain.load(std::memory_order_relaxed);
        for (int frame = 0; frame < frames; ++frame, ++at) {
            const bool inside = at < total;
            stereo[2 * frame] = inside ? clip[2 * at] * level : 0;
            stereo[2 * frame + 1] = inside ? clip[2 * at + 1] * level : 0;
        }
        cursor.store(std::min(at, total), std::memory_order_relaxed);
    }

    void Detach() {
        if (mixer != nullptr) {
            mixer->Remove(this);
            mixer = nullptr;
        }
    }
};

AudioSourceComponent::AudioSourceComponent() : _voice(std::make_shared<Voice>()) {}

AudioSourceComponent::~AudioSourceComponent() {
    _voice->Detach();
}

void AudioSourceComponent::SetOutput(Mixer* mixer) {
    output = mixer;
}

bool AudioSourceComponent::LoadClip(const std::string& path) {
    AudioFileDecoder decoder;
    if (!decoder.Open(path, 2)) {
        Log::Warning("audio source: {}: {}", path, decoder.Error());
        return false;
    }
    std::vector<float> stereo;
    std::vector<float> block(2 * 4096);
    while (const int read = decoder.Read(block.data(), 4096)) {
        stereo.insert(stereo.end(), block.begin(), block.begin() + 2 * read);
    }
    if (stereo.empty()) {
        Log::Warning("audio source: {} holds no sound", path);
        return false;
    }
    SetClip(std::move(stereo));
    return true;
}

void AudioSourceComponent::SetClip(std::vector<float> stereo) {
    // Must come before the assignment, which frees the samples that Render reads.
    Stop();
    _voice->clip = std::move(stereo);
}

double AudioSourceComponent::ClipLength() const {
    // 96000 floats are 48000 frames, which is one second at 48 kHz.
    return static_cast<double>(_voice->clip.size() / 2) / AudioFormat::SampleRate;
}

void AudioSourceComponent::Play() {
    _voice->Detach();
    _voice->cursor = 0;
    // Volume is read here only; a later change is heard from the next Play.
    _voice->gain = std::clamp(volume, 0.0f, 1.0f);
    _played = 0;
    _playing = ClipLength() > 0;
    // Without an output, or when Add refuses the voice, the source still counts as playing until
    // its time is up.
    if (_playing && output != nullptr && output->Add(_voice.get())) {
        _voice->mixer = output;
    }
}

void AudioSourceComponent::Stop() {
    _voice->Detach();
    _playing = false;
    _played = 0;
}

void AudioSourceComponent::OnUpdate() {
    if (!_playing) {
        return;
    }
    _played += Object().GetEngine().DeltaTime();
    if (_played >= ClipLength()) {
        Stop();
    }
}

void AudioSourceComponent::OnDestroy() {
    Stop();
}

}  // namespace Ulvane::Platform
