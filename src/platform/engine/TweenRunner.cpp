/*
 * Makes tweens, keeps them in a list and moves them on once a frame. Float stamps a tween with the
 * current frame; Advance steps those that are alive, playing and from an earlier frame, then
 * removes the dead ones. Killing a tween through its handle only sets a flag, so callbacks can do
 * it while the loop runs.
 */
#include "platform/engine/TweenRunner.h"

#include "platform/base/Log.h"

#include <cmath>

namespace Ulvane::Platform {
namespace {

// Keeps a throwing callback from cutting the frame short for the tweens after it. The failure is
// logged and the tween carries on.
template <typename Function>
void Guarded(Function&& function) {
    try {
        function();
    } catch (const std::exception& exception) {
        Log::Exception(exception, "A tween callback failed");
    } catch (...) {
        Log::Error("A tween callback failed");
    }
}

// One frame of one tween. Callbacks are copied first: they may kill or replace the tween.
void Step(Tween::State& state, double seconds) {
    state.elapsed += seconds;
    if (state.elapsed < state.delay) {
        return;
    }
    if (!state.started) {
        state.started = true;
        if (const auto onStart = state.onStart) {
            Guarded(onStart);
            if (!state.Alive()) {
                return;
            }
        }
    }
    const double time = state.elapsed - state.delay;
    const auto onUpdate = state.onUpdate;
    // Three loops of 2 seconds end at 6. Endless tweens have a negative count and skip this
    // branch.
    if (state.loops >= 0 && (state.duration <= 0 || time >= state.duration * state.loops)) {
        // Set before the callbacks, so a setter or Complete called from them does nothing.
        state.dead = true;
        const auto onComplete = state.onComplete;
        if (onUpdate) {
            Guarded([&] { onUpdate(state.to); });
        }
        if (onComplete) {
            Guarded(onComplete);
        }
        return;
    }
    // At time 5 with a duration of 2, fmod leaves 1 and the fraction is 0.5. Only an endless tween
    // gets here without a duration; it stays at fraction 1, which avoids a division by zero.
    const double fraction = state.duration <= 0 ? 1.0 : std::fmod(time, state.duration) / state.duration;
    const auto value = static_cast<float>(state.from + (state.to - state.from) * ApplyEase(state.ease, fraction));
    if (onUpdate) {
        Guarded([&] { onUpdate(value); });
    }
}

// Callbacks may hold a handle of their own tween; dropping them breaks that cycle.
void Release(Tween::State& state) {
    state.dead = true;
    state.onStart = nullptr;
    state.onUpdate = nullptr;
    state.onComplete = nullptr;
}

}  // namespace

TweenRunner::~TweenRunner() {
    KillAll();
}

Tween TweenRunner::Float(float from, float to, double duration, std::function<void(float)> onUpdate) {
    auto state = std::make_shared<Tween::State>();
    state->from = from;
    state->to = to;
    state->duration = duration;
    state->ease = _defaultEase;
    state->playing = _autoPlay;
    state->onUpdate = std::move(onUpdate);
    state->birth = _frame;
    _tweens.push_back(state);
    return Tween(std::move(state));
}

void TweenRunner::KillAll() {
    // The list is emptied before the callbacks are dropped, since destroying what they capture can
    // run code that calls this runner again.
    const auto tweens = std::exchange(_tweens, {});
    for (const auto& tween : tweens) {
        Release(*tween);
    }
}

std::size_t TweenRunner::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) { return tween->Alive(); }));
}

void TweenRunner::Advance(double scaledSeconds, double realSeconds) {
    // Tweens made during this frame start with the next one.
    const auto tweens = _tweens;
    // Goes over the copy, because a callback may add tweens or call KillAll and so change the
    // member list. The copied pointers also keep each state alive during its step.
    for (const auto& tween : tweens) {
        // Tested just before each step, so a tween killed by an earlier callback of the same frame
        // is skipped.
        if (tween->Alive() && tween->playing && tween->birth < _frame) {
            Step(*tween, tween->unscaled ? realSeconds : scaledSeconds);
        }
    }
    std::erase_if(_tweens, [](const auto& tween) {
        if (tween->Alive()) {
            return false;
        }
        Release(*tween);
        return true;
    });
}

}  // namespace Ulvane::Platform
