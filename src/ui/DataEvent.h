#pragma once
#include "ui/ObserverSlot.h"

#include <utility>

namespace Ulvane {

// A value each setting of which is an event: every `Set` reaches the one observer, equal or
// not, unless the event is stopped when it is delivered. The observer is held weakly (see
// `LifetimeOwner`) and a later `Observe` replaces it. Main thread, except `Post` and
// `ForceNotifyAsync`, which any thread may call.
template <typename T>
class DataEvent {
public:
    explicit DataEvent(T value = T{}) : _value(std::move(value)) {}
    DataEvent(const DataEvent&) = delete;
    DataEvent& operator=(const DataEvent&) = delete;
    ~DataEvent() = default;

    const T& Value() const { return _value; }

    // While stopped, values are still stored but nothing is delivered; the flag is read at
    // delivery, and clearing it replays nothing. False at first.
    bool Stopped() const { return _stopped; }
    void SetStopped(bool stopped) { _stopped = stopped; }

    // As `LiveData::Observe`: `callback(*observer, value)`.
    template <LifetimeOwner Observer, typename Callback>
    void Observe(Observer* observer, Callback callback) {
        _observer.Attach(observer, std::move(callback));
    }

    // Stores `value` and delivers it now on this thread.
    void Set(T value) {
        _value = std::move(value);
        Deliver();
    }
    // `Set` on the main thread with the next `RunPending`; dropped if this event is destroyed first.
    void Post(T value) {
        _observer.PostToMain([this, value = std::move(value)]() mutable { Set(std::move(value)); });
    }
    // Delivers the value current with the next `RunPending`.
    void ForceNotifyAsync() {
        _observer.PostToMain([this] { Deliver(); });
    }

private:
    void Deliver() const {
        if (_stopped) {
            return;
        }
        const T value = _value;
        _observer.Deliver(value);
    }

    T _value;
    bool _stopped = false;
    ObserverSlot<T> _observer;
};

}  // namespace Ulvane
