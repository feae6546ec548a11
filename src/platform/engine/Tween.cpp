/*
 * Changes the state that a tween handle shares with its runner. The setters, Play and Pause go
 * through Apply, which skips an empty handle and a tween that has ended. Time does not move here:
 * the runner reads the values when it next advances, and it later drops a state that Complete or
 * Kill has marked dead.
 */
#include "platform/engine/Tween.h"

namespace Ulvane::Platform {

namespace {

template <typename Change>
Tween& Apply(Tween& tween, const std::shared_ptr<Tween::State>& state, Change&& change) {
    if (state && state->Alive()) {
        change(*state);
    }
    return tween;
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    return Apply(*this, _state, [&](State& state) { state.ease = ease; });
}

Tween& Tween::SetLoops(int loops) {
    // Any negative count becomes -1, the endless case, and 0 becomes 1, so at least one pass is
    // played.
    return Apply(*this, _state, [&](State& state) { state.loops = loops < 0 ? -1 : std::max(loops, 1); });
}

Tween& Tween::SetDelay(double seconds) {
    return Apply(*this, _state, [&](State& state) { state.delay = std::max(seconds, 0.0); });
}

Tween& Tween::SetUnscaled(bool unscaled) {
    return Apply(*this, _state, [&](State& state) { state.unscaled = unscaled; });
}

Tween& Tween::SetOwner(const Lifetime& owner) {
    return Apply(*this, _state, [&](State& state) {
        // An empty weak pointer counts as expired, so this flag tells a tween that never had an
        // owner from one whose owner has gone.
        state.owned = true;
        state.owner = owner.Token();
    });
}

Tween& Tween::OnStart(std::function<void()> callback) {
    return Apply(*this, _state, [&](State& state) { state.onStart = std::move(callback); });
}

Tween& Tween::OnUpdate(std::function<void(float)> callback) {
    return Apply(*this, _state, [&](State& state) { state.onUpdate = std::move(callback); });
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    return Apply(*this, _state, [&](State& state) { state.onComplete = std::move(callback); });
}

Tween& Tween::Play() {
    return Apply(*this, _state, [](State& state) { state.playing = true; });
}

Tween& Tween::Pause() {
    return Apply(*this, _state, [](State& state) { state.playing = false; });
}

void Tween::Complete() {
    if (!IsActive()) {
        return;
    }
    // A callback may reset this very handle, so the state is held here through the calls. It is
    // marked dead before them, so a Complete from inside a callback returns at once.
    const auto state = _state;
    state->dead = true;
    const auto onUpdate = state->onUpdate;
    const auto onComplete = state->onComplete;
    if (onUpdate) {
        onUpdate(state->to);
    }
    if (onComplete) {
        onComplete();
    }
}

void Tween::Kill() {
    if (_state) {
        _state->dead = true;
    }
}

bool Tween::IsActive() const {
    return _state && _state->Alive();
}

bool Tween::IsPlaying() const {
    return IsActive() && _state->playing;
}

}  // namespace Ulvane::Platform
