#pragma once
#include "platform/engine/Ease.h"
#include "platform/engine/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Ulvane::Platform {

// Owns and advances every tween, once a frame on the main thread (`Engine::Tweens()`).
class TweenRunner {
public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;
    ~TweenRunner();

    // A tween from `from` to `to` over `duration` seconds, calling `onUpdate` (may be empty)
    // with each value. It plays from the next frame unless auto-play is off.
    Tween Float(float from, float to, double duration, std::function<void(float)> onUpdate = {});

    // Defaults for tweens made later: auto-play on, quadratic ease-out.
    void SetAutoPlay(bool autoPlay) { _autoPlay = autoPlay; }
    bool AutoPlay() const { return _autoPlay; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }
    Ease DefaultEase() const { return _defaultEase; }

    // Kills every tween without callbacks. A dead tween drops its callbacks once the runner lets
    // it go, so whatever they capture (even a handle of the tween itself) is freed.
    void KillAll();
    std::size_t ActiveCount() const;

    // The engine calls these: once as a frame begins, then to move every playing tween on by
    // the frame's scaled or real seconds.
    void BeginFrame() { ++_frame; }
    void Advance(double scaledSeconds, double realSeconds);

private:
    std::vector<std::shared_ptr<Tween::State>> _tweens;
    std::uint64_t _frame = 0;
    bool _autoPlay = true;
    Ease _defaultEase = Ease::OutQuad;
};

}  // namespace Ulvane::Platform
