#pragma once
#include "sandbox/Feature.h"

#include <map>
#include <vector>

namespace Ulvane::Sandbox {

// Each room's recommended-song list, kept by its owner or an administrator.
class CustomSongs : public Feature {
public:
    explicit CustomSongs(World& world) : _world(world) {}
    void AddRoutes(RouteTable& routes) override;

    bool Contains(int roomId, int songId) const;

private:
    World& _world;
    std::map<int, std::vector<int>> _lists;  // room id → song ids in the owner's order
};

}  // namespace Ulvane::Sandbox
