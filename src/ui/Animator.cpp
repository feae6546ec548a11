/*
 * Turns an animator's stored settings into an engine tween and forwards the playback controls to
 * it. Settings are only collected until Start, which asks the subclass for a tween, applies curve,
 * loops and callbacks, and then plays it. The tween runs over a plain fraction, and the typed
 * subclass maps that to values for its setter.
 */
#include "ui/Animator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TweenRunner.h"

namespace Ulvane {
namespace {

Platform::Ease CurveOf(Animator::EaseType ease) {
    switch (ease) {
        case Animator::EaseType::Linear:
            return Platform::Ease::Linear;
        case Animator::EaseType::In:
            return Platform::Ease::InSine;
        case Animator::EaseType::Out:
            return Platform::Ease::OutSine;
        case Animator::EaseType::InOut:
            return Platform::Ease::InOutSine;
        case Animator::EaseType::Unset:
            break;
    }
    // Reached for Unset, and also for a value outside the enumeration.
    return Platform::Ease::OutQuad;
}

}  // namespace

std::shared_ptr<AnimatorOf<float>> Animator::OfFloat(float start, float end, std::function<void(float)> onUpdate) {
    return AnimatorOf<float>::Create([start] { return start; }, std::move(onUpdate), end);
}

std::shared_ptr<AnimatorOf<double>> Animator::OfDouble(double start, double end, std::function<void(double)> onUpdate) {
    return AnimatorOf<double>::Create([start] { return start; }, std::move(onUpdate), end);
}

std::shared_ptr<AnimatorOf<int>> Animator::OfInt(int start, int end, std::function<void(int)> onUpdate) {
    return AnimatorOf<int>::Create([start] { return start; }, std::move(onUpdate), end);
}

Animator& Animator::SetDuration(double seconds) {
    _duration = seconds;
    return *this;
}

Animator& Animator::SetLoops(int loops) {
    _loops = loops;
    return *this;
}

Animator& Animator::OnStart(Callback onStart) {
    _onStart = std::move(onStart);
    return *this;
}

Animator& Animator::OnComplete(Callback onComplete) {
    _onComplete = std::move(onComplete);
    return *this;
}

Animator& Animator::SetEase(EaseType ease) {
    _ease = ease;
    return *this;
}

// The tween's callbacks hold this animator; the engine drops them once the tween has ended.
Animator& Animator::Start() {
    _tweener = CreateTweener();
    _tweener.SetEase(CurveOf(_ease));
    if (_loops) {
        _tweener.SetLoops(*_loops);
    }
    if (_onStart) {
        // The callback is copied into the tween, so replacing it on the animator later affects
        // only the next Start. The captured `self` keeps the animator alive for the tween.
        _tweener.OnStart([self = shared_from_this(), onStart = _onStart] { onStart(*self); });
    }
    if (_onComplete) {
        _tweener.OnComplete([self = shared_from_this(), onComplete = _onComplete] { onComplete(*self); });
    }
    _tweener.Play();
    return *this;
}

Animator& Animator::Start(const Platform::Lifetime& owner) {
    Start();
    // The owner is attached to the tween that Start has just stored, so this must come after it.
    _tweener.SetOwner(owner);
    return *this;
}

void Animator::Pause() {
    _tweener.Pause();
}

void Animator::Finish() {
    // A local handle is used because the completion callback may call Start, which overwrites
    // `_tweener` while Complete is still running.
    auto tweener = _tweener;
    tweener.Complete();
}

void Animator::Cancel() {
    _tweener.Kill();
}

template <typename T>
Platform::Tween AnimatorOf<T>::CreateTweener() {
    // The getter is read once per Start, so the start value stays fixed for the whole tween; an
    // empty getter means zero.
    const T start = _getter ? _getter() : T{};
    auto self = std::static_pointer_cast<AnimatorOf>(shared_from_this());
    return Platform::Engine::Current().Tweens().Float(0, 1, Duration(), [self, start](float fraction) {
        // The setter may replace itself.
        if (const auto setter = self->_setter) {
            // For an int animator from 0 to 10, fraction 0.25 gives 2.5, rounded to 2, and 0.75
            // gives 7.5, rounded to 8.
            setter(Interpolate(start, self->_endValue, fraction));
        }
    });
}

// CreateTweener is defined only in this source, so these instantiations supply it to the users of
// the header; a further value type needs a line here and its extern counterpart there.
template class AnimatorOf<float>;
template class AnimatorOf<double>;
template class AnimatorOf<int>;

}  // namespace Ulvane
