#pragma once

namespace Ulvane::Sandbox {

struct Room;
class World;

// `userId` is out of `room` as though they had left it: the group hears it, and their seat and
// their rights there end. Nothing happens when they were not in it. Under the state lock.
void CountOut(World& world, Room& room, int userId);

}  // namespace Ulvane::Sandbox
