#pragma once
#include "foundation/Async.h"
#include "foundation/OwnerWatch.h"
#include "room/core/IMServerCommand.h"

#include <functional>
#include <memory>

namespace Ulvane {

// A server-command handler that never looks at `data` ("/song/update"); calls `action` only
// while `owner` lives. Keep the object to remove it later: removal is by identity.
class IMServerCommandAction final : public IMServerCommand {
public:
    IMServerCommandAction(const Lifetime& owner, std::function<void()> action)
        : _owner(owner), _action(std::move(action)) {}

    void DoCommand(const Json&) override { _action(); }
    bool IsExpired() const override { return _owner.Ended(); }

private:
    OwnerWatch _owner;
    std::function<void()> _action;
};

}  // namespace Ulvane
