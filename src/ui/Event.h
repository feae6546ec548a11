#pragma once
#include "ui/DataEvent.h"

#include <concepts>
#include <functional>
#include <utility>

namespace Ulvane {

// A signal without a value, for its one weakly held observer; see `DataEvent`.
class Event : public DataEvent<int> {
public:
    Event() : DataEvent<int>(0) {}

    // Calls the observer now, on this thread; or with the next `RunPending` (any thread).
    void Notify() { Set(0); }
    void NotifyAsync() { Post(0); }

    // `callback(*observer)`: a member function pointer or a callable taking the observer.
    template <LifetimeOwner Observer, typename Callback>
        requires std::invocable<Callback&, Observer&>
    void Observe(Observer* observer, Callback callback) {
        DataEvent<int>::Observe(observer, [callback = std::move(callback)](Observer& target, const int&) mutable {
            std::invoke(callback, target);
        });
    }
};

}  // namespace Ulvane
