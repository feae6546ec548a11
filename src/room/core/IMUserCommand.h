#pragma once
#include "foundation/Json.h"
#include "room/core/IMUserProfile.h"

#include <string_view>

namespace Ulvane {

// A handler of user commands, and the table of their wire strings (exact, case-sensitive;
// three have no leading slash, and "micophone" is spelt so on the wire). Handlers are
// registered with `ImCommandManager` by wire string and called on the main thread.
class IMUserCommand {
public:
    static constexpr std::string_view ChatInviteAsk = "/chat/invite/ask";
    static constexpr std::string_view ChatInviteAnswer = "/chat/invite/answer";
    static constexpr std::string_view ChatRequestAsk = "/chat/request/ask";
    static constexpr std::string_view ChatRequestAnswer = "/chat/request/answer";
    static constexpr std::string_view ChatStart = "/chat/start";
    static constexpr std::string_view ChatStop = "/chat/stop";
    static constexpr std::string_view ChatStateAllStart = "/chat/state/allstart";
    static constexpr std::string_view ChatStateStart = "/chat/state/start";
    static constexpr std::string_view ChatStateStop = "/chat/state/stop";
    static constexpr std::string_view ChatForceStop = "/chat/force/stop";
    static constexpr std::string_view Action = "/action";
    static constexpr std::string_view ChorusInviteAsk = "/chorus/invite/ask";
    static constexpr std::string_view ChorusInviteAnswer = "/chorus/invite/answer";
    static constexpr std::string_view GameOperate = "room/gamemode/operate";
    static constexpr std::string_view MicophoneOperate = "room/micophone/operate";
    static constexpr std::string_view LiveRoomOwnerLeave = "live/room/leave";

    virtual ~IMUserCommand() = default;

    // `sendId` is the sender's account id (checked against the messaging sender), `dataObject`
    // the envelope's `data`: an object, or null when it had none. May throw.
    virtual void DoCommand(int sendId, const IMUserProfile& senderProfile, const Json& dataObject) = 0;
    // True once the handler's owner is gone; the router then skips it.
    virtual bool IsExpired() const { return false; }
};

}  // namespace Ulvane
