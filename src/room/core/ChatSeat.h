#pragma once
#include "room/api/ChatUser.h"
#include "room/core/ChatState.h"
#include "room/core/MiconphoneState.h"

#include <optional>

namespace Ulvane {

// One of the eight guest seats. The seat manager owns it for the room screen's life and changes
// it in place; the stage and the seat screens keep references and read it when told of a change.
// Main thread only.
class ChatSeat {
public:
    ChatState State = ChatState::None;
    int InvitingUserId = 0;                // the invited account while `Inviting`, else 0
    std::optional<ChatUser> ChattingUser;  // the user while `Chatting` or `Stopping`
    // Kept when the seat is freed or invited, so it means something only while a user sits.
    MiconphoneState Miconphone = MiconphoneState::Close;

    // Seats the user, with the microphone the user brings (closed when it brings none; a value
    // other than 0 and 1 is kept as it came).
    void SetChatting(ChatUser chatUser) {
        Miconphone = static_cast<MiconphoneState>(chatUser.microphone_state.value_or(0));
        ChattingUser = std::move(chatUser);
        State = ChatState::Chatting;
        InvitingUserId = 0;
    }
    void SetInviting(int userId) {
        ChattingUser.reset();
        State = ChatState::Inviting;
        InvitingUserId = userId;
    }
    void SetStopping(ChatUser chatUser) {
        ChattingUser = std::move(chatUser);
        State = ChatState::Stopping;
        InvitingUserId = 0;
    }
    void SetNone() {
        ChattingUser.reset();
        State = ChatState::None;
        InvitingUserId = 0;
    }
    void SetMicophone(MiconphoneState state) { Miconphone = state; }
};

}  // namespace Ulvane
