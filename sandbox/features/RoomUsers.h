#pragma once

namespace Ulvane::Sandbox {

struct Room;
class World;

// `userId` is out of `room` as though they had left it: the group hears it, their seat is free
// and their rights there end `lastWords` seconds later. Nothing happens when they were not in
// it. Under the state lock.
void CountOut(World& world, Room& room, int userId, double lastWords);

}  // namespace Ulvane::Sandbox
