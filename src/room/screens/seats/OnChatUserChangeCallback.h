#pragma once
#include "room/api/ChoosenSongItem.h"

#include <optional>

namespace Ulvane {

// The user pickers a seat bar asks its main screen for.
enum class SeatUserPicker {
    VIPSeatInvite,  // invite somebody to an empty guest seat
    AllUser,        // everybody in the room
    ChorusInvite,   // a chorus partner for a queued song
};

// The main screen that holds a seat bar: told when a guest seat changes, and asked to show a
// user picker, which it may not have. Held weakly by the bar; main thread.
class OnChatUserChangeCallback {
public:
    virtual ~OnChatUserChangeCallback() = default;
    virtual void ChatUserChange() = 0;
    virtual void ShowUserPicker(SeatUserPicker /*type*/, int /*seatIndex*/, std::optional<ChoosenSongItem> /*item*/) {}
};

}  // namespace Ulvane
