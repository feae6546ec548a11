#pragma once
#include "platform/base/Lifetime.h"
#include "platform/engine/Tween.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Ulvane {

template <typename T>
class AnimatorOf;

// One timed change of a number, run on the engine's tweens (`Engine::Current()`): made with
// `OfFloat`, `OfDouble` or `OfInt`, configured by chained calls, then started. 0.3 s on the
// quadratic ease-out unless told otherwise. Animators are held by `shared_ptr`; a running tween
// keeps its animator alive, so a started animator may be dropped by its maker. Whoever keeps an
// endless or long animation cancels it when its view goes, or starts it with that view's
// lifetime. Main thread; callbacks run there once a frame.
class Animator : public std::enable_shared_from_this<Animator> {
public:
    static constexpr double DefaultDuration = 0.3;

    // `Unset` is the quadratic ease-out; the others are sine curves.
    enum class EaseType { Unset = 0, Linear = 1, In = 2, Out = 3, InOut = 4 };
    using Callback = std::function<void(Animator&)>;

    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;
    virtual ~Animator() = default;

    // From `start` to `end`, handing each frame's value to `onUpdate` (may be empty).
    static std::shared_ptr<AnimatorOf<float>> OfFloat(float start, float end, std::function<void(float)> onUpdate);
    static std::shared_ptr<AnimatorOf<double>> OfDouble(double start, double end, std::function<void(double)> onUpdate);
    // Each value is rounded to the nearest integer, halves to the even one.
    static std::shared_ptr<AnimatorOf<int>> OfInt(int start, int end, std::function<void(int)> onUpdate);

    // Seconds; `DefaultDuration` until set. Read at `Start`.
    double Duration() const { return _duration.value_or(DefaultDuration); }
    Animator& SetDuration(double seconds);
    // -1 repeats without end, and an endless animation never completes.
    Animator& SetLoops(int loops);
    Animator& OnStart(Callback onStart);
    Animator& OnComplete(Callback onComplete);
    EaseType Ease() const { return _ease; }
    Animator& SetEase(EaseType ease);

    // Plays a new tween from the configuration; an earlier one goes on, and the controls below
    // act on the newest only. With `owner`, the tween also ends, silently, with that lifetime.
    Animator& Start();
    Animator& Start(const Platform::Lifetime& owner);

    // Pauses the current tween; there is no resume.
    void Pause();
    // Jumps to the end value, runs the completion callback and ends the tween.
    void Finish();
    // Ends the tween where it stands, without the completion callback.
    void Cancel();
    bool IsPlaying() const { return _tweener.IsPlaying(); }

protected:
    Animator() = default;
    // A tween of the fraction 0 to 1 over `Duration()`; the subclass maps it to its values.
    virtual Platform::Tween CreateTweener() = 0;

private:
    std::optional<double> _duration;
    std::optional<int> _loops;
    Callback _onStart;
    Callback _onComplete;
    Platform::Tween _tweener;
    EaseType _ease = EaseType::Unset;
};

// An animator of values of `T` (float, double or int): from the getter's value, read at each
// `Start`, to the end value, handed to the setter. Made through `Create` or `Animator::Of…`.
template <typename T>
class AnimatorOf final : public Animator {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    static std::shared_ptr<AnimatorOf> Create(Getter getter, Setter setter, T endValue,
                                              std::optional<double> duration = std::nullopt) {
        auto animator = std::shared_ptr<AnimatorOf>(new AnimatorOf(std::move(getter), std::move(setter), endValue));
        if (duration) {
            animator->SetDuration(*duration);
        }
        return animator;
    }

    // Replaces the setter, also for a tween that is running.
    AnimatorOf& OnUpdate(Setter setter) {
        _setter = std::move(setter);
        return *this;
    }

    // The base's setters, returning this type so that `OnUpdate` can follow them.
    AnimatorOf& SetDuration(double seconds) { return Self(Animator::SetDuration(seconds)); }
    AnimatorOf& SetLoops(int loops) { return Self(Animator::SetLoops(loops)); }
    AnimatorOf& OnStart(Callback onStart) { return Self(Animator::OnStart(std::move(onStart))); }
    AnimatorOf& OnComplete(Callback onComplete) { return Self(Animator::OnComplete(std::move(onComplete))); }
    AnimatorOf& SetEase(EaseType ease) { return Self(Animator::SetEase(ease)); }

    // The value at `fraction` of the way; the end value itself at the end.
    static T Interpolate(T start, T end, double fraction) {
        if (fraction >= 1) {
            return end;
        }
        const double value = static_cast<double>(start) + (static_cast<double>(end) - start) * fraction;
        if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(std::nearbyint(value));
        } else {
            return static_cast<T>(value);
        }
    }

protected:
    Platform::Tween CreateTweener() override;

private:
    AnimatorOf(Getter getter, Setter setter, T endValue)
        : _getter(std::move(getter)), _setter(std::move(setter)), _endValue(endValue) {}
    AnimatorOf& Self(Animator&) { return *this; }

    Getter _getter;
    Setter _setter;
    T _endValue;
};

extern template class AnimatorOf<float>;
extern template class AnimatorOf<double>;
extern template class AnimatorOf<int>;

using FloatAnimator = AnimatorOf<float>;
using DoubleAnimator = AnimatorOf<double>;
using IntAnimator = AnimatorOf<int>;

}  // namespace Ulvane
