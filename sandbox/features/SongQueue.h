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
    // Sets the partner of a chorus when the invited user agrees; no request says so.
    void OnGroupCommand(const GroupCommand& command) override;

    bool Contains(int roomId, int songId) const;

private:
    struct Entry {
        int song_id;
        int user_id;
        int chorus_id = 0;  // the partner who sings along, 0 for none
    };
    std::vector<Entry>::iterator FindEntry(std::vector<Entry>& queue, int songId, int userId);

    World& _world;
    std::map<int, std::vector<Entry>> _queues;  // room id → queue
};

}  // namespace Ulvane::Sandbox
