#pragma once
#include "sandbox/Feature.h"

#include <map>
#include <vector>

namespace Ulvane::Sandbox {

// Each room's song queue: entries named by song and chooser, the first one being sung.
class SongQueue : public Feature {
public:
    explicit SongQueue(World& world) : _world(world) {}
    void AddRoutes(RouteTable& routes) override;

    bool Contains(int roomId, int songId) const;

private:
    struct Entry {
        int song_id;
        int user_id;
    };
    std::vector<Entry>::iterator FindEntry(std::vector<Entry>& queue, int songId, int userId);

    World& _world;
    std::map<int, std::vector<Entry>> _queues;  // room id → queue
};

}  // namespace Ulvane::Sandbox
