#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <vector>

namespace Ulvane::Platform {

struct AnimationClip;
class SceneObject;

// Plays one animation clip on the hierarchy below its object: at the engine's animator step
// it advances by the frame's game time times `speed` and poses the objects the clip names.
// Channels find their object by path below this object, or else by the last name of the path
// anywhere below it, so that clips made for one figure play on another with the same bones.
class ClipPlayer : public Behaviour {
public:
    // Starts `clip` from `startTime` seconds; `loop` wraps at its end, else it holds the last pose.
    void Play(std::shared_ptr<const AnimationClip> clip, bool loop = true, double startTime = 0);
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    const std::shared_ptr<const AnimationClip>& Clip() const { return _clip; }
    double Time() const { return _time; }
    double speed = 1;

    // Poses the hierarchy below this object as `clip` is at `time` seconds (clamped to the
    // clip), whether or not it is playing.
    void SampleClip(const AnimationClip& clip, double time);
    // The same below any object, without remembering the bindings.
    static void SampleClip(SceneObject& root, const AnimationClip& clip, double time);

protected:
    void OnCreate() override;

private:
    void Advance();
    void Bind(const AnimationClip& clip);

    std::shared_ptr<const AnimationClip> _clip;
    const AnimationClip* _bound = nullptr;
    std::vector<Ref<SceneObject>> _targets;  // per channel of `_bound`
    double _time = 0;
    bool _loop = true;
    bool _playing = false;
};

}  // namespace Ulvane::Platform
