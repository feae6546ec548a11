#pragma once

namespace Ulvane {

// What the room-user picker was opened for; the values are the sheet's callers'.
enum class ChooseUserType {
    VIPSeatInvite = 0,  // invite the tapped user to a guest seat
    ChorusInvite = 1,   // invite the tapped user to sing a queued song as a chorus
    AllUser = 2,        // follow, stop a guest seat, remove from the room, per row
};

}  // namespace Ulvane
