#pragma once
#include "sandbox/Feature.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <map>
#include <set>
#include <utility>

namespace Ulvane::Sandbox {

struct Account;
struct Room;

// The guest seats of each room and the host seat. No request says who sits where, so the
// table follows the members' seat commands in the room's group: "/chat/state/start",
// "/chat/state/stop", "/chat/force/stop" from the owner, and "room/micophone/operate" from the
// owner or the seat's occupant. A user who leaves the room leaves the seat too. A sample guest
// that never fetched the seats has no program to answer the owner's "/chat/stop", so the sandbox
// answers for it: it leaves the seat and tells the room, as the guest's device would.
class Seats : public Feature {
public:
    static constexpr std::size_t guestSeats = 8;

    explicit Seats(World& world);
    void AddRoutes(RouteTable& routes) override;
    void OnGroupCommand(const GroupCommand& command) override;

    // Frees the seat of `userId` in `room`; true when the user sat on one.
    bool FreeUser(const Room& room, int userId);

private:
    using SeatRow = std::array<int, guestSeats>;  // account ids, 0 for a free seat

    // The room's seats, freed of users who have left.
    SeatRow& SeatsOf(const Room& room);
    int Microphone(const Room& room, int userId) const;
    nlohmann::json Occupant(const Room& room, const SeatRow& seats, std::size_t place, const Account* viewer);
    nlohmann::json SeatUser(const Room& room, int place, const Account& account) const;

    World& _world;
    std::map<int, SeatRow> _seats;                    // room id → guest seats
    std::map<std::pair<int, int>, int> _microphones;  // (room, user) → 1 open, 0 closed
    std::set<std::pair<int, int>> _standIns;          // (room, user): sample guests without a program
};

}  // namespace Ulvane::Sandbox
