#pragma once

namespace Ulvane {

// The state of a guest seat.
enum class ChatState {
    None = 0,      // free
    Inviting = 1,  // the owner waits for an invited user's answer
    Stopping = 2,  // the owner has told the seated user to leave and waits for the user to go
    Chatting = 3,  // a user sits on it
};

}  // namespace Ulvane
