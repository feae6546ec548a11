/*
 * Tells whether a string is one of the server commands of the wire table, by a linear search for
 * an exact match.
 */
#include "room/core/IMServerCommand.h"

#include <algorithm>
#include <array>

namespace Ulvane {

bool IMServerCommand::IsKnown(std::string_view name) {
    // A wire string added to the class must be listed here too, or `IsKnown` answers false for it.
    static constexpr std::array names = {SongUpdate,     SongChoose,     GiftSend,           UserJoin,
                                         UserLeave,      RoomInfoUpdate, RoomForceLeave,     OwnerChange,
                                         RoomChatChange, OutfitUpdate,   OutfitChange,       PrivateRoomEndTime,
                                         GiftMessage,    UpdateCpState,  ChatUserListUpdate, ChatDiamondUpdate};
    return std::ranges::find(names, name) != names.end();
}

}  // namespace Ulvane
