// "user/holdUser" follows or, for a user already followed, unfollows; "user/findHold" tells the
// relation. Accounts 1 and 3 follow each other and 2 follows 1, so that lists show all states.
#include "Follows.h"

#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Refusal.h"
#include "sandbox/RouteTable.h"
#include "sandbox/World.h"

#include <nlohmann/json.hpp>

namespace Ulvane::Sandbox {

// Holds follows as one-way pairs, from which StateOf derives the relation by looking up both
// directions. Both routes resolve the other user first, refusing unknown ids, and answer with the
// caller's view.
Follows::Follows(World& world) : _world(world) {
    const auto id = &Accounts::IdOfNumber;
    _follows = {{id(1), id(3)}, {id(3), id(1)}, {id(2), id(1)}};
}

int Follows::StateOf(int from, int to) const {
    // Without a follow of one's own the answer is 0, even if the other follows: at the start,
    // account 1 towards 2 gives 0, and 2 towards 1 gives 1.
    if (!_follows.contains({from, to})) {
        return 0;
    }
    return _follows.contains({to, from}) ? 2 : 1;
}

void Follows::AddRoutes(RouteTable& routes) {
    const auto other = [this](ApiCall& call, const char* name) {
        const auto id = call.QueryInt(name);
        if (_world.accounts.ById(id) == nullptr) {
            throw Refusal(404, "用户不存在");
        }
        return id;
    };
    routes.Get(Base::Api, "user/holdUser", Access::Account, [this, other](ApiCall& call) {
        const auto me = call.User().id;
        const auto them = other(call, "hold_id");
        if (me == them) {
            throw Refusal(400, "不能关注自己");
        }
        // erase returns the number removed, so 0 means there was no follow yet. The same request
        // sent twice restores the first state.
        if (!_follows.erase({me, them})) {
            _follows.insert({me, them});
        }
        return nlohmann::json{{"attention_status", StateOf(me, them)}};
    });
    routes.Get(Base::Api, "user/findHold", Access::Account, [this, other](ApiCall& call) {
        return nlohmann::json{{"attention_status", StateOf(call.User().id, other(call, "id"))}};
    });
}

ULVANE_SANDBOX_FEATURE(Follows)

}  // namespace Ulvane::Sandbox
