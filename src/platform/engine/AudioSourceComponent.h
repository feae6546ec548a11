#pragma once
#include "platform/engine/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Platform {

class Mixer;

// A short sound of the scene (a like, a click), decoded whole when its clip is set and played
// into the output mixer that the host installs. Whether it is playing follows the engine's
// game time, so the scene sees the same on every device and in tests without sound. Main
// thread only; the mixer's thread only reads the clip.
class AudioSourceComponent : public Behaviour {
public:
    AudioSourceComponent();
    ~AudioSourceComponent() override;

    // The mixer every source plays into; nullptr (the default) plays nothing audible. The
    // mixer must outlive the sources that play into it.
    static void SetOutput(Mixer* mixer);

    // Decodes the file at `path`; false (logged) when it holds no readable sound.
    bool LoadClip(const std::string& path);
    // Interleaved stereo frames at 48 kHz.
    void SetClip(std::vector<float> stereo);
    double ClipLength() const;

    float volume = 1;  // 0 to 1

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Voice;
    std::shared_ptr<Voice> _voice;
    bool _playing = false;
    double _played = 0;  // seconds of the clip played so far
};

}  // namespace Ulvane::Platform
