#pragma once
#include "foundation/Json.h"

#include <string_view>

namespace Ulvane {

// A handler of server commands, and the table of their wire strings (exact, case-sensitive).
// Handlers are registered with `ImCommandManager` by wire string and called on the main thread.
class IMServerCommand {
public:
    static constexpr std::string_view SongUpdate = "/song/update";
    static constexpr std::string_view SongChoose = "/song/choose";
    static constexpr std::string_view UserJoin = "/user/join";
    static constexpr std::string_view UserLeave = "/user/leave";
    static constexpr std::string_view RoomInfoUpdate = "/room/info/update";
    static constexpr std::string_view GiftSend = "/gift/send";
    static constexpr std::string_view RoomForceLeave = "/room/force/leave";
    static constexpr std::string_view OwnerChange = "/room/owner/change";
    static constexpr std::string_view RoomChatChange = "/room/chat/change";
    static constexpr std::string_view OutfitUpdate = "/outfit/send";
    static constexpr std::string_view OutfitChange = "/outfit/change";
    static constexpr std::string_view PrivateRoomEndTime = "/private/room/remind";
    static constexpr std::string_view GiftMessage = "/global/gift/message";
    static constexpr std::string_view UpdateCpState = "/room/cp/establish";
    static constexpr std::string_view ChatUserListUpdate = "/room/chat/list/update";
    static constexpr std::string_view ChatDiamondUpdate = "/room/chat/diamond/change";

    virtual ~IMServerCommand() = default;

    // `dataObject` is the envelope's `data`: an object, or null when it had none. May throw.
    virtual void DoCommand(const Json& dataObject) = 0;
    // True once the handler's owner is gone; the router then skips it.
    virtual bool IsExpired() const { return false; }
};

}  // namespace Ulvane
