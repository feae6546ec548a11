#pragma once
#include "foundation/Async.h"

#include "platform/engine/Behaviour.h"

#include <functional>

namespace Ulvane {

// One pending callback after a delay in scaled game time. A new `StartDelay` replaces the
// pending one; the callback runs on the main thread and ends with the behaviour.
class DelayMgr final : public Platform::Behaviour {
public:
    // Drops a pending callback, then runs `callback` once `seconds` of game time have passed.
    void StartDelay(float seconds, std::function<void()> callback);
    // Drops a pending callback without running it.
    void StopDelay();

private:
    Task<> Delay();

    float _delay = 0;
    std::function<void()> _callBack;
    Platform::RoutineId _routine = 0;
};

}  // namespace Ulvane
