// GET /sandbox/rooms: the sample rooms and the desktop --scene that opens each by default, so
// that the desktop host needs no room ids of its own.
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Rooms.h"
#include "sandbox/RouteTable.h"
#include "sandbox/World.h"

namespace Ulvane::Sandbox {

class RoomDirectory : public Feature {
public:
    explicit RoomDirectory(World&) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Get(Base::Sandbox, "rooms", Access::Open, [](ApiCall& call) {
            auto list = nlohmann::json::array();
            for (const auto& room : call.world.rooms.All()) {
                list.push_back({{"id", room.id},
                                {"option", room.option},
                                {"scene", room.scene},
                                {"room_type", room.room_type},
                                {"name", room.name},
                                {"code", room.code}});
            }
            return nlohmann::json{{"list", list}};
        });
    }
};

ULVANE_SANDBOX_FEATURE(RoomDirectory)

}  // namespace Ulvane::Sandbox
