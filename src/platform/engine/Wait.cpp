/*
 * Turns an awaited wait into a waiter queued on the current engine, marked with the fixed-step
 * count or the frame count it began in. Timed waits also carry a deadline.
 */
#include "platform/engine/Wait.h"

#include "platform/engine/Engine.h"

namespace Ulvane::Platform {

void Wait::Register(std::coroutine_handle<> handle, std::shared_ptr<Detail::CancelState> cancel) {
    auto& engine = Engine::Current();
    _alive = std::make_shared<bool>(true);
    Engine::Waiter waiter{.handle = handle, .cancel = std::move(cancel), .alive = _alive};
    switch (_kind) {
        case Kind::FixedStep:
            waiter.mark = engine._fixedCount;
            engine.AddWaiter(std::move(waiter), true);
            return;
        case Kind::Frame:
            break;
        case Kind::Seconds:
        case Kind::RealSeconds:
            waiter.timed = true;
            waiter.realTime = _kind == Kind::RealSeconds;
            // The base comes from the engine so that a following wait can count from the previous
            // deadline.
            waiter.deadline = engine.WaitBase(waiter.realTime) + _seconds;
            break;
    }
    waiter.mark = engine._frameCount;
    engine.AddWaiter(std::move(waiter), false);
}

}  // namespace Ulvane::Platform
