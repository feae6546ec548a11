#pragma once
#include "platform/engine/Behaviour.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ulvane::Platform {

class TemplateFields;
class Texture;
class VideoFileDecoder;

// Plays the picture of a video file or stream into a texture, and onto the material of a
// `MeshRenderer` on the same object when there is one. `Prepare` opens the address on the
// thread pool; the events come on the main thread. Playback follows the engine's game time.
// An address that cannot be opened or decoded is logged and reported through `errorReceived`;
// the scene goes on. Main thread only.
class VideoPlayer : public Behaviour {
public:
    using Event = std::function<void(VideoPlayer&)>;

    std::string url;
    bool isLooping = false;
    bool playOnAwake = false;
    int maxWidth = 1280;  // frames are scaled down to fit this box, in pixels
    int maxHeight = 720;

    Event prepareCompleted;  // opened, first frame shown
    Event loopPointReached;  // the end was reached (also when looping)
    std::function<void(VideoPlayer&, const std::string& message)> errorReceived;

    VideoPlayer();
    ~VideoPlayer() override;

    // Opens `url`, dropping what was open; `Play` before it completes plays once prepared.
    void Prepare();
    // Prepares first when nothing is prepared.
    void Play();
    void Pause();
    // Closes the file and clears the picture.
    void Stop();
    bool IsPrepared() const { return _prepared; }
    bool IsPlaying() const { return _playing; }
    // Seconds from the start; setting it seeks once prepared.
    double Time() const { return _time; }
    void SetTime(double seconds);
    double Length() const { return _length; }

    // The picture, blank until the first frame; shared with whoever shows it.
    const std::shared_ptr<Texture>& TargetTexture() const { return _texture; }

    // Template fields: "url", "loop", "playOnAwake", "maxWidth", "maxHeight".
    void ReadFields(const TemplateFields& fields);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Opened;
    void Show(const std::shared_ptr<Opened>& opened);
    void Fail(const std::string& message);
    void ApplyToRenderer();

    std::shared_ptr<Texture> _texture;
    std::shared_ptr<Opened> _opened;
    std::uint64_t _generation = 0;
    bool _prepared = false;
    bool _playing = false;
    bool _playWhenPrepared = false;
    double _time = 0;
    double _length = 0;
    std::optional<double> _seek;
};

}  // namespace Ulvane::Platform
