#pragma once

namespace Ulvane {

// What the seat manager asks of the room's channel when a user takes or leaves a seat; the
// room's channel manager implements it. Main thread only.
class IChannelRole {
public:
    virtual ~IChannelRole() = default;

    // Role 1 broadcaster, publishing the microphone when `recordEnable` and always the
    // accompaniment; any other role listens only.
    virtual void SwitchRole(int role, bool recordEnable) = 0;
};

}  // namespace Ulvane
