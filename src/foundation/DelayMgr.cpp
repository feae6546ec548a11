#include "foundation/DelayMgr.h"

#include "platform/engine/Wait.h"

namespace Ulvane {

void DelayMgr::StartDelay(float seconds, std::function<void()> callback) {
    StopDelay();
    _callBack = std::move(callback);
    _delay = seconds;
    _routine = StartRoutine([this] { return Delay(); });
}

void DelayMgr::StopDelay() {
    StopRoutine(_routine);
    _routine = 0;
    _callBack = nullptr;
}

Task<> DelayMgr::Delay() {
    co_await Platform::Wait::Seconds(_delay);
    // Taken out first: the callback may start another delay or destroy this behaviour.
    auto callback = std::exchange(_callBack, nullptr);
    _routine = 0;
    if (callback) {
        callback();
    }
}

}  // namespace Ulvane
