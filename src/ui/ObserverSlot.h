#pragma once
#include "foundation/OwnerWatch.h"
#include "platform/base/MainScheduler.h"
#include "ui/LifetimeOwner.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Ulvane {

// The one observer of an observable: a weakly held owner and the callback that is called with
// it. A later `Attach` replaces both. Shared by `LiveData`, `DataEvent` and `Event`. Main thread,
// except `PostToMain`.
template <typename T>
class ObserverSlot {
public:
    ObserverSlot() = default;
    ObserverSlot(const ObserverSlot&) = delete;
    ObserverSlot& operator=(const ObserverSlot&) = delete;

    // `callback` is called as `callback(*observer, value)`: a member function pointer of the
    // observer's class, or any callable taking the observer and the value. It must not keep
    // the observer itself; the slot hands it over on each delivery while the observer lives.
    template <LifetimeOwner Observer, typename Callback>
        requires std::invocable<Callback&, Observer&, const T&>
    void Attach(Observer* observer, Callback callback) {
        _observer = OwnerWatch(observer->GetLifetime());
        _deliver = [observer, callback = std::move(callback)](const T& value) mutable {
            std::invoke(callback, *observer, value);
        };
    }

    // Calls the callback unless there is none or its observer's lifetime has ended. The
    // callback may observe again or destroy the observer: it runs from a copy.
    void Deliver(const T& value) const {
        if (!_deliver || _observer.Ended()) {
            return;
        }
        const auto deliver = _deliver;
        deliver(value);
    }

    // Runs `action` on the main thread with the next `RunPending`, unless the observable that
    // owns this slot has been destroyed by then. Any thread; the observable must outlive the
    // call itself.
    void PostToMain(std::function<void()> action) const {
        Platform::MainScheduler::Instance().Post(
            [slot = OwnerWatch(std::weak_ptr<const void>(_alive)), action = std::move(action)] {
                if (!slot.Ended()) {
                    action();
                }
            });
    }

private:
    OwnerWatch _observer;
    std::function<void(const T&)> _deliver;
    std::shared_ptr<const char> _alive = std::make_shared<const char>(0);
};

}  // namespace Ulvane
