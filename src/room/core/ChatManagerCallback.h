#pragma once
#include "foundation/Character3DData.h"
#include "room/core/ChatSeat.h"

#include <functional>
#include <optional>
#include <string>

namespace Ulvane {

class ChatManager;

// The one screen that hears of seat changes, invitations and applications: a seat bar.
// Called on the main thread; the manager holds it weakly.
class ChatManagerCallback {
public:
    // Calls once with the decision, the outfit of the own avatar and a microphone state that is
    // not used. Harmless after the manager is gone.
    using InviteAnswer = std::function<void(bool agree, std::optional<Character3DData> character, int microphone)>;
    // Calls once with the owner's decision. Harmless after the manager is gone.
    using RequestAnswer = std::function<void(bool agree)>;

    virtual ~ChatManagerCallback() = default;

    // Seat `index` changed; redraw it from `seat`.
    virtual void OnChatStateChanged(ChatManager& manager, const ChatSeat& seat, int index) = 0;
    // The owner invites the own user to `seatIndex`; ask the user.
    virtual void OnReceiveInviteAsk(ChatManager& manager, int seatIndex, InviteAnswer answer) = 0;
    // `senderId` applies for `seatIndex`; ask the owner.
    virtual void OnReceiveRequestAsk(ChatManager& manager, int seatIndex, int senderId, const std::string& name,
                                     const std::string& icon, RequestAnswer answer) = 0;
};

}  // namespace Ulvane
