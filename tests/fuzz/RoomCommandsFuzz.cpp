// Feeds arbitrary bytes to the room's command router, as a member's message and as a server
// report of the room's group, with handlers of every kind of record registered.
//   build/dev/tests/fuzz/fuzz_room_commands -max_total_time=60
#include "platform/base/Lifetime.h"
#include "platform/base/Log.h"
#include "platform/messaging/MessagingEvents.h"

#include "room/core/ClothesChangeCmdData.h"
#include "room/core/GiftSendCmdData.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/IMUserChatInviteAskData.h"
#include "room/core/IMUserCommand.h"
#include "room/core/IMUserCommandActionOf.h"
#include "room/core/ImCommandManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace Ulvane;

// Holds the command manager with its handlers registered once. The handlers do nothing, because
// the work to exercise is turning a payload into the record type each one names; GiftSend and
// OutfitUpdate share one type.
struct Router {
    Router() {
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
        // The same id as the conversation and the group given with each input below, so that the
        // payloads count as this room's.
        commands.SetGroupId("room");
        for (const auto name : {IMServerCommand::GiftSend, IMServerCommand::OutfitUpdate}) {
            commands.RegisterServerCommand(
                name, std::make_shared<IMServerCommandActionOf<GiftSendCmdData>>(lifetime, [](GiftSendCmdData) {}));
        }
        commands.RegisterServerCommand(
            IMServerCommand::SongUpdate,
            std::make_shared<IMServerCommandActionOf<ClothesChangeCmdData>>(lifetime, [](ClothesChangeCmdData) {}));
        commands.RegisterUserCommand(IMUserCommand::ChatInviteAsk,
                                     std::make_shared<IMUserCommandActionOf<IMUserChatInviteAskData>>(
                                         lifetime, [](int, const IMUserProfile&, IMUserChatInviteAskData) {}));
    }
    // Declared before the manager, so it is built first and destroyed last; the handlers are
    // created with it.
    Platform::Lifetime lifetime;
    ImCommandManager commands;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept, so anything the manager remembers carries over to later
    // inputs.
    static Router router;
    const std::string payload(reinterpret_cast<const char*>(data), size);
    // Only the payload varies; the conversation and the sender are fixed, so the input is not
    // spent on guessing ids.
    Platform::ReceivedMessage message{.conversationId = "room", .senderId = "10001", .payload = payload};
    message.kind = Platform::MessageKind::Custom;
    (void)router.commands.ProcessMessage(message);
    (void)router.commands.ProcessSystemReport({.groupId = "room", .data = payload});
    return 0;
}
