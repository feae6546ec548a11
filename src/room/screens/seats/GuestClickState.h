#pragma once

namespace Ulvane {

// The viewer's relation to the seat tapped, which picks the seat popup's actions.
enum class GuestClickState {
    IsOwner = 0,        // the room owner on an occupied guest seat
    Guest = 1,          // the viewer's own guest seat
    Visitor = 2,        // another user's guest seat
    Administrator = 3,  // the host seat while the owner is online, for a user who may manage it
    KtvHost = 4,        // the host seat while the owner is offline, for a user who may take it over
};

}  // namespace Ulvane
