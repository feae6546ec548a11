#pragma once
#include "platform/base/Task.h"

#include <coroutine>
#include <memory>

namespace Ulvane::Platform {

// What a routine awaits on the engine's frame (see `Behaviour::StartRoutine`). Each wait
// resumes at its own point of the frame, never in the frame or fixed step it began in, and
// never after the routine was stopped. Timed waits that follow one another count from the
// previous deadline, so a repeated 0.04 s wait does not drift by the frame length.
class Wait {
public:
    // After the next fixed step's OnFixedStep hooks.
    static Wait FixedStep() { return Wait(Kind::FixedStep, 0); }
    // With the routines of the next frame.
    static Wait Frame() { return Wait(Kind::Frame, 0); }
    // Once `seconds` of scaled game time have passed.
    static Wait Seconds(double seconds) { return Wait(Kind::Seconds, seconds); }
    // Once `seconds` of real time have passed, whatever the time scale.
    static Wait RealSeconds(double seconds) { return Wait(Kind::RealSeconds, seconds); }

    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        Register(handle, handle.promise().cancel);
    }
    void await_resume() const noexcept {}

private:
    enum class Kind { FixedStep, Frame, Seconds, RealSeconds };
    Wait(Kind kind, double seconds) : _kind(kind), _seconds(seconds) {}
    void Register(std::coroutine_handle<> handle, std::shared_ptr<Detail::CancelState> cancel);

    Kind _kind;
    double _seconds;
    std::shared_ptr<bool> _alive;  // expires with the waiting frame
};

}  // namespace Ulvane::Platform
