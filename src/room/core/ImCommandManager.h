#pragma once
#include "platform/messaging/MessagingEvents.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMUserCommand.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ulvane {

// Routes the commands of one room's messaging group to the handlers registered for their wire
// strings, in registration order. Server commands are the group's system reports; user
// commands are the group's custom messages. A command with a `recv_id` other than 0 runs only
// on that account's device; a user command whose `send_id` is not its messaging sender runs
// nowhere. Everything else (text, other conversations) is not a command and is left to the
// caller. Main thread; registration, removal and dispatch share one re-entrant lock.
//
// A failure (unreadable envelope, a record that does not fit, a throwing handler) ends that
// message's dispatch with a warning; the later handlers of that message are skipped and the
// next message is routed normally. A handler whose owner is gone is skipped. A handler that
// changes the list of the command being dispatched ends that dispatch after itself.
class ImCommandManager {
public:
    ImCommandManager();
    ImCommandManager(const ImCommandManager&) = delete;
    ImCommandManager& operator=(const ImCommandManager&) = delete;
    ~ImCommandManager();

    // The room's group id; empty until `ImManager::Init` sets it.
    const std::string& GroupId() const;
    void SetGroupId(std::string groupId);

    // Appends; the same handler twice runs twice per message.
    void RegisterServerCommand(std::string_view name, std::shared_ptr<IMServerCommand> command);
    void RegisterUserCommand(std::string_view name, std::shared_ptr<IMUserCommand> command);
    // Removes every entry of `name` that is this very object; anything else changes nothing.
    void UnregisterServerCommand(std::string_view name, const std::shared_ptr<IMServerCommand>& command);
    void UnregisterUserCommand(std::string_view name, const std::shared_ptr<IMUserCommand>& command);

    // True when the message is a user command of the room's group, whatever became of it.
    bool ProcessMessage(const Platform::ReceivedMessage& message);
    // True when the report is a server command of the room's group, whatever became of it.
    bool ProcessSystemReport(const Platform::SystemReport& report);

    // A message in the room's group conversation.
    bool IsCommandMessage(const Platform::ReceivedMessage& message) const;
    bool IsUserMessage(const Platform::ReceivedMessage& message) const;
    bool IsServerMessage(const Platform::SystemReport& report) const;

    struct State;

private:
    // Both throw on an unreadable envelope or a failing handler.
    static void ProcessServerMessage(State& state, const Platform::SystemReport& report);
    static void ProcessUserMessage(State& state, const Platform::ReceivedMessage& message);

    // Shared so that a handler that destroys the router does not pull the lock from under it.
    std::shared_ptr<State> _state;
};

}  // namespace Ulvane
