#pragma once
#include "platform/base/Lifetime.h"
#include "platform/engine/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Ulvane::Platform {

class TweenRunner;

// A handle to one tween of a float, made by `TweenRunner::Float` and advanced once a frame
// by the engine, after the routines. Each frame hands from + (to - from) * ease(fraction)
// to the update callback; the last frame of the last loop hands `to` itself. Setters
// return the handle, so calls chain; on a dead tween they do nothing. Copies share the tween.
// The runner owns the tween: it ends when it completes, is killed, or its owner ends.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Plays `loops` times, restarting from `from` each time; -1 repeats without end (and so
    // never completes). 1 by default.
    Tween& SetLoops(int loops);
    // Seconds to wait before the first value.
    Tween& SetDelay(double seconds);
    // Runs on real time instead of scaled game time.
    Tween& SetUnscaled(bool unscaled);
    // Kills the tween, without callbacks, when `owner` ends.
    Tween& SetOwner(const Lifetime& owner);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void(float)> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Starts or resumes it; tweens start by themselves unless auto-play is off.
    Tween& Play();
    Tween& Pause();
    // Jumps to the end value, runs the completion callback and kills the tween.
    void Complete();
    // Stops it where it stands, without callbacks.
    void Kill();

    // Not yet completed or killed, and its owner still there.
    bool IsActive() const;
    bool IsPlaying() const;

    struct State;

private:
    friend class TweenRunner;
    explicit Tween(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

struct Tween::State {
    float from = 0;
    float to = 0;
    double duration = 0;
    double delay = 0;
    double elapsed = 0;
    std::uint64_t birth = 0;  // the frame it was made in
    int loops = 1;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool playing = false;
    bool started = false;
    bool dead = false;
    bool owned = false;
    std::weak_ptr<void> owner;
    std::function<void()> onStart;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;

    bool Alive() const { return !dead && (!owned || !owner.expired()); }
};

}  // namespace Ulvane::Platform
