#pragma once
#include "sandbox/Feature.h"

#include <map>
#include <vector>

namespace Ulvane::Sandbox {

// Each room owner's black list. A user taken off stays on the list as cancelled, as the panel
// shows it, until put on again.
class BlackList : public Feature {
public:
    explicit BlackList(World& world);
    void AddRoutes(RouteTable& routes) override;

    void Add(int ownerId, int userId);
    // Users on the list and not taken off.
    int Count(int ownerId) const;

private:
    struct Entry {
        int user_id;
        bool canceled;
    };

    World& _world;
    std::map<int, std::vector<Entry>> _lists;  // owner id → latest first
};

}  // namespace Ulvane::Sandbox
