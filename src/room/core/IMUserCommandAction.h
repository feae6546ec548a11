#pragma once
#include "foundation/Async.h"
#include "foundation/OwnerWatch.h"
#include "room/core/IMUserCommand.h"

#include <functional>
#include <memory>

namespace Ulvane {

// A user-command handler that never looks at `data`; calls `action` with the sender's id and
// profile, only while `owner` lives.
class IMUserCommandAction final : public IMUserCommand {
public:
    using Action = std::function<void(int sendId, const IMUserProfile& senderProfile)>;

    IMUserCommandAction(const Lifetime& owner, Action action) : _owner(owner), _action(std::move(action)) {}

    void DoCommand(int sendId, const IMUserProfile& senderProfile, const Json&) override {
        _action(sendId, senderProfile);
    }
    bool IsExpired() const override { return _owner.Ended(); }

private:
    OwnerWatch _owner;
    Action _action;
};

}  // namespace Ulvane
