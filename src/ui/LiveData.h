#pragma once
#include "foundation/Model.h"
#include "ui/ObserverSlot.h"

#include <cmath>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Ulvane {

namespace Detail {

// Equality as observables see it: values, texts and records by value, lists and other shared
// objects by identity, a shared record by its members, two NaNs as equal.
template <typename T>
bool SameValue(const T& value, const T& newValue) {
    if constexpr (std::is_floating_point_v<T>) {
        return (std::isnan(value) && std::isnan(newValue)) || value == newValue;
    } else if constexpr (IsShared<T>::value) {
        if (!value || !newValue) {
            return !value && !newValue;
        }
        if constexpr (Record<typename T::element_type>) {
            return value == newValue || *value == *newValue;
        } else {
            return value == newValue;
        }
    } else if constexpr (IsOptional<T>::value) {
        if (!value || !newValue) {
            return !value && !newValue;
        }
        return SameValue(*value, *newValue);
    } else {
        return value == newValue;
    }
}

}  // namespace Detail

// A value that tells its one observer when it changes. The observer is held weakly (see
// `LifetimeOwner`); a later `Observe` replaces it, and an observer whose lifetime has ended is
// never called. Main thread, except `Post` and `ForceNotifyAsync`, which any thread may call.
template <typename T>
class LiveData {
public:
    explicit LiveData(T value = T{}) : _value(std::move(value)) {}
    LiveData(const LiveData&) = delete;
    LiveData& operator=(const LiveData&) = delete;
    virtual ~LiveData() = default;

    const T& Value() const { return _value; }
    // Stores without notifying.
    void SetValue(T value) { _value = std::move(value); }

    // Makes `observer` the one observer, called as `callback(*observer, value)` (a member
    // function pointer or a callable). Does not call it.
    template <LifetimeOwner Observer, typename Callback>
    void Observe(Observer* observer, Callback callback) {
        _observer.Attach(observer, std::move(callback));
    }
    template <LifetimeOwner Observer, typename Callback>
    void ObserveAndNotify(Observer* observer, Callback callback) {
        Observe(observer, std::move(callback));
        ForceNotify();
    }

    // Stores `newValue` and, when `ShouldNotify` says it differs, delivers it now on this thread.
    void Set(T newValue) {
        const bool notify = ShouldNotify(_value, newValue);
        _value = std::move(newValue);
        if (notify) {
            Deliver();
        }
    }
    // `Set` on the main thread with the next `RunPending`, also when called there; posts run in
    // order. Dropped if this observable is destroyed first.
    void Post(T newValue) {
        _observer.PostToMain([this, value = std::move(newValue)]() mutable { Set(std::move(value)); });
    }

    // Delivers the current value, changed or not: now, or with the next `RunPending` (the
    // value current then).
    void ForceNotify() { Deliver(); }
    void ForceNotifyAsync() {
        _observer.PostToMain([this] { Deliver(); });
    }

protected:
    virtual bool ShouldNotify(const T& value, const T& newValue) const { return !Detail::SameValue(value, newValue); }

private:
    // A copy, so that a callback that sets again does not see its argument change.
    void Deliver() const {
        const T value = _value;
        _observer.Deliver(value);
    }

    T _value;
    ObserverSlot<T> _observer;
};

}  // namespace Ulvane
