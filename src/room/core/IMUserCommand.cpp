/*
 * Checks a wire string against the sixteen user commands named in the IMUserCommand table; a
 * command added to that table is unknown here until the array lists it too.
 */
#include "room/core/IMUserCommand.h"

#include <algorithm>
#include <array>

namespace Ulvane {

bool IMUserCommand::IsKnown(std::string_view name) {
    static constexpr std::array names = {
        ChatInviteAsk,      ChatInviteAnswer, ChatRequestAsk,   ChatRequestAnswer, ChatStart, ChatStop,
        ChatStateAllStart,  ChatStateStart,   ChatStateStop,    ChatForceStop,     Action,    ChorusInviteAsk,
        ChorusInviteAnswer, GameOperate,      MicophoneOperate, LiveRoomOwnerLeave};
    return std::ranges::find(names, name) != names.end();
}

}  // namespace Ulvane
