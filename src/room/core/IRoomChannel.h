#pragma once

namespace Ulvane {

// What the guest seats ask of the room's real-time channel: the own client role. The room's
// channel manager implements it; the seat manager uses it only when no song player exists.
// Main thread only.
class IRoomChannel {
public:
    virtual ~IRoomChannel() = default;

    // `role` 1 broadcaster, 2 audience (as the players take it); `recordEnable` publishes the
    // microphone and is false whenever `role` is 2.
    virtual void SwitchRole(int role, bool recordEnable) = 0;
};

}  // namespace Ulvane
