#pragma once
#include <memory>

namespace Ulvane::Platform {

// A weak handle to a scene object or behaviour. It reads as absent once the target's
// destruction has taken effect (at the end of the frame in which it was destroyed), so
// whoever points back at an engine object holds one of these and checks it before use.
// The pointer that `Get` returns is valid until the end of the current frame.
template <typename T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T& target) : _target(std::static_pointer_cast<T>(target.shared_from_this())) {}
    Ref(T* target)
        : _target(target != nullptr ? std::static_pointer_cast<T>(target->shared_from_this()) : std::shared_ptr<T>()) {}

    T* Get() const {
        const auto target = _target.lock();
        return target && !target->IsDestroyed() ? target.get() : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { _target.reset(); }

    friend bool operator==(const Ref& left, const Ref& right) { return left.Get() == right.Get(); }

private:
    std::weak_ptr<T> _target;
};

}  // namespace Ulvane::Platform
