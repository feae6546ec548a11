/*
 * Keeps a play time and turns it into local positions, rotations and scales of the objects that
 * the clip's channels name. Play poses the first moment at once; after that Advance moves the time
 * in the animator step and samples again. Looking objects up by name is slow, so the playing
 * clip's targets are bound once, while clips sampled in passing are looked up at each call.
 */
#include "platform/engine/ClipPlayer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/AnimationClip.h"

#include <cmath>

namespace Ulvane::Platform {

namespace {

// Searches depth first, so of several objects with the same name the first one met in child order
// wins. The root itself is not compared.
SceneObject* FindByName(SceneObject& root, std::string_view name) {
    for (std::size_t index = 0; index < root.ChildCount(); ++index) {
        auto& child = root.Child(index);
        if (child.Name() == name) {
            return &child;
        }
        if (auto* found = FindByName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* FindTarget(SceneObject& root, const std::string& path) {
    if (path.empty()) {
        return &root;
    }
    if (auto* found = root.FindChild(path)) {
        return found;
    }
    // For "Hips/Spine/Arm" the search falls back to "Arm".
    const auto slash = path.rfind('/');
    return FindByName(root,
                      slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1));
}

void Apply(SceneObject& target, const AnimationClip::Channel& channel, float time) {
    const auto value = channel.Sample(time);
    auto& transform = target.GetTransform();
    switch (channel.property) {
        case AnimationClip::Channel::Property::Translation:
            transform.SetLocalPosition(glm::vec3(value));
            break;
        case AnimationClip::Channel::Property::Rotation:
            // The channel stores x, y, z, w, but this constructor takes w first.
            transform.SetLocalRotation(glm::quat(value.w, value.x, value.y, value.z));
            break;
        case AnimationClip::Channel::Property::Scale:
            transform.SetLocalScale(glm::vec3(value));
            break;
    }
}

}  // namespace

void ClipPlayer::OnCreate() {
    // The step goes on being called while the behaviour is disabled, so Advance checks that
    // itself. It ends with the lifetime.
    Object().GetEngine().AddFrameStep(FrameStep::Animators, GetLifetime(), [this] { Advance(); });
}

void ClipPlayer::Play(std::shared_ptr<const AnimationClip> clip, bool loop, double startTime) {
    _clip = std::move(clip);
    _loop = loop;
    _time = startTime;
    // Forces a new binding even when the same clip is played again.
    _bound = nullptr;
    _playing = _clip != nullptr;
    if (_playing) {
        SampleClip(*_clip, _time);
    }
}

void ClipPlayer::Advance() {
    if (!_playing || !_clip || !IsActiveAndEnabled()) {
        return;
    }
    _time += Object().GetEngine().DeltaTime() * speed;
    const double duration = _clip->duration;
    if (_loop && duration > 0) {
        // With a duration of 2, a time of 2.5 becomes 0.5. Playing backwards, fmod leaves -0.5
        // negative, and adding the duration gives 1.5.
        _time = std::fmod(_time, duration);
        if (_time < 0) {
            _time += duration;
        }
    }
    // Without looping the time runs on past the end; the clamp in SampleClip holds the last pose,
    // and IsPlaying stays true until Stop.
    SampleClip(*_clip, _time);
}

void ClipPlayer::Bind(const AnimationClip& clip) {
    _bound = &clip;
    _targets.clear();
    for (const auto& channel : clip.channels) {
        // Adds an entry even when no object is found, so that targets and channels share their
        // indexes.
        _targets.emplace_back(FindTarget(Object(), channel.target));
    }
}

void ClipPlayer::SampleClip(const AnimationClip& clip, double time) {
    // Only the playing clip keeps its bindings; a replaced bone is found again at the next `Play`.
    if (&clip != _clip.get()) {
        SampleClip(Object(), clip, time);
        return;
    }
    if (_bound != _clip.get()) {
        Bind(clip);
    }
    const auto at = static_cast<float>(std::clamp(time, 0.0, static_cast<double>(clip.duration)));
    for (std::size_t index = 0; index < clip.channels.size(); ++index) {
        // An object destroyed since the binding reads as null, and its channel is skipped.
        if (auto* target = _targets[index].Get()) {
            Apply(*target, clip.channels[index], at);
        }
    }
}

void ClipPlayer::SampleClip(SceneObject& root, const AnimationClip& clip, double time) {
    const auto at = static_cast<float>(std::clamp(time, 0.0, static_cast<double>(clip.duration)));
    for (const auto& channel : clip.channels) {
        if (auto* target = FindTarget(root, channel.target)) {
            Apply(*target, channel, at);
        }
    }
}

}  // namespace Ulvane::Platform
