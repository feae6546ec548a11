#pragma once
#include "sandbox/Feature.h"

#include <set>
#include <utility>

namespace Ulvane::Sandbox {

// Who follows whom. A follow of someone already followed takes it back.
class Follows : public Feature {
public:
    explicit Follows(World& world);
    void AddRoutes(RouteTable& routes) override;

    // The FollowState of `from` towards `to`: 0 not followed, 1 followed, 2 each other.
    int StateOf(int from, int to) const;

private:
    World& _world;
    std::set<std::pair<int, int>> _follows;  // (follower, followed)
};

}  // namespace Ulvane::Sandbox
