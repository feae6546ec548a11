#pragma once
#include "foundation/Async.h"
#include "foundation/OwnerWatch.h"
#include "room/core/IMServerCommandOf.h"

#include <functional>
#include <memory>

namespace Ulvane {

// A typed server-command handler that calls `action`, and only while `owner` lives. Keep the
// object to remove it later: removal is by identity.
template <Record T>
class IMServerCommandActionOf final : public IMServerCommandOf<T> {
public:
    IMServerCommandActionOf(const Lifetime& owner, std::function<void(T)> action)
        : _owner(owner), _action(std::move(action)) {}

    using IMServerCommandOf<T>::DoCommand;
    void DoCommand(T data) override { _action(std::move(data)); }
    bool IsExpired() const override { return _owner.Ended(); }

private:
    OwnerWatch _owner;
    std::function<void(T)> _action;
};

}  // namespace Ulvane
