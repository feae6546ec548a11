#pragma once
#include "foundation/Async.h"
#include "foundation/OwnerWatch.h"
#include "room/core/IMUserCommandOf.h"

#include <functional>
#include <memory>

namespace Ulvane {

// A typed user-command handler that calls `action` with the sender's id and profile, and only
// while `owner` lives. Keep the object to remove it later: removal is by identity.
template <Record T>
class IMUserCommandActionOf final : public IMUserCommandOf<T> {
public:
    using Action = std::function<void(int sendId, const IMUserProfile& senderProfile, T data)>;

    IMUserCommandActionOf(const Lifetime& owner, Action action) : _owner(owner), _action(std::move(action)) {}

    using IMUserCommandOf<T>::DoCommand;
    void DoCommand(int sendId, const IMUserProfile& senderProfile, T data) override {
        _action(sendId, senderProfile, std::move(data));
    }
    bool IsExpired() const override { return _owner.Ended(); }

private:
    OwnerWatch _owner;
    Action _action;
};

}  // namespace Ulvane
