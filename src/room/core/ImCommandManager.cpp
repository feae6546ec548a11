/*
 * Filters group messages and system reports, reads their JSON envelopes and hands the data to the
 * handlers registered under the envelope's command string. User and server commands take the same
 * path: a public method checks the conversation, Guarded turns a thrown failure into a log line,
 * and Dispatch walks the handler list. Both handler tables, the group id and the lock live in one
 * State, which a local pointer keeps alive for the length of a call.
 */
#include "room/core/ImCommandManager.h"

#include "foundation/AccountManager.h"
#include "foundation/Model.h"
#include "platform/base/Log.h"
#include "room/core/ServerMessage.h"
#include "room/core/UserMessage.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace Ulvane {

using Platform::Log;

namespace {

template <typename Handler>
struct HandlerList {
    std::vector<std::shared_ptr<Handler>> handlers;
    std::uint64_t version = 0;  // a fresh number at every change, so a dispatch can tell
};

// The transparent comparator lets find take a string_view without building a std::string first.
template <typename Handler>
using Table = std::map<std::string, HandlerList<Handler>, std::less<>>;

}  // namespace

struct ImCommandManager::State {
    // Recursive because Dispatch holds it while handlers run, and a handler may register or
    // unregister on the same thread.
    std::recursive_mutex mutex;
    std::string groupId;
    Table<IMServerCommand> server;
    Table<IMUserCommand> user;
    // One counter serves both tables, so a list that is erased and built again never gets an old
    // number back. Example: a handler removes the only entry of a list at version 5 (the counter
    // goes to 6 and the list is erased) and adds another (version 7); Dispatch compares 7 with 5
    // and stops.
    std::uint64_t changes = 0;

    template <typename Handler>
    void Add(Table<Handler>& table, std::string_view name, std::shared_ptr<Handler> handler) {
        // Dispatch calls through each stored pointer unchecked, so a null one must not get into a
        // list.
        if (!handler) {
            return;
        }
        std::lock_guard lock(mutex);
        auto found = table.find(name);
        if (found == table.end()) {
            found = table.emplace(std::string(name), HandlerList<Handler>{}).first;
        }
        found->second.handlers.push_back(std::move(handler));
        found->second.version = ++changes;
    }

    template <typename Handler>
    void Remove(Table<Handler>& table, std::string_view name, const std::shared_ptr<Handler>& handler) {
        std::lock_guard lock(mutex);
        const auto found = table.find(name);
        if (found == table.end()) {
            return;
        }
        auto& handlers = found->second.handlers;
        // Compares pointers, not contents, and takes out duplicates of the same handler in one go.
        const auto removed = std::erase(handlers, handler);
        if (removed == 0) {
            return;
        }
        found->second.version = ++changes;
        // Erasing invalidates the iterator, so this has to stay the last use of it.
        if (handlers.empty()) {
            table.erase(found);
        }
    }

    // Calls the handlers of `name` in order until one throws or changes that very list.
    template <typename Handler, typename Call>
    void Dispatch(Table<Handler>& table, const std::string& name, Call&& call) {
        std::lock_guard lock(mutex);
        const auto found = table.find(name);
        if (found == table.end()) {
            return;
        }
        // A snapshot: the handlers stay alive through their call, whatever they change.
        const auto handlers = found->second.handlers;
        const auto version = found->second.version;
        for (const auto& handler : handlers) {
            // Asked right before each call, so an owner that an earlier handler of this message
            // ended is noticed.
            if (handler->IsExpired()) {
                continue;
            }
            call(*handler);
            // Looked up afresh, because the handler may have erased the entry that the first
            // iterator points to.
            const auto now = table.find(name);
            if (now == table.end() || now->second.version != version) {
                Log::Info("the handlers of {} changed while it ran; the rest wait for the next one", name);
                return;
            }
        }
    }
};

namespace {

// The receiver filter: 0 is everybody, any other id only that signed-in account.
bool IsForMe(int recvId) {
    // Example: a recv_id of 42 passes only while account 42 is signed in; with nobody signed in,
    // only 0 passes.
    if (recvId == 0) {
        return true;
    }
    const auto account = AccountManager::Instance().GetAccount();
    return account && account->Id == recvId;
}

// `data` is an object or nothing; anything else is a malformed envelope.
const Json& DataObject(const std::optional<Json>& data) {
    // Static because the function returns a reference; a local null would be gone before the
    // handler reads it.
    static const Json none;
    if (!data) {
        return none;
    }
    if (!data->IsObject()) {
        throw ModelConvertExecption("the command's data is not an object");
    }
    return *data;
}

template <typename Step>
void Guarded(Step&& step) {
    // Catches everything, so the caller still reports the message as taken even when a handler
    // throws.
    try {
        step();
    } catch (const std::exception& error) {
        Log::Info("login error:{}", error.what());
    } catch (...) {
        Log::Info("login error:a failure that is no exception");
    }
}

}  // namespace

ImCommandManager::ImCommandManager() : _state(std::make_shared<State>()) {}

ImCommandManager::~ImCommandManager() = default;

const std::string& ImCommandManager::GroupId() const {
    return _state->groupId;
}

void ImCommandManager::SetGroupId(std::string groupId) {
    std::lock_guard lock(_state->mutex);
    _state->groupId = std::move(groupId);
}

void ImCommandManager::RegisterServerCommand(std::string_view name, std::shared_ptr<IMServerCommand> command) {
    _state->Add(_state->server, name, std::move(command));
}

void ImCommandManager::RegisterUserCommand(std::string_view name, std::shared_ptr<IMUserCommand> command) {
    _state->Add(_state->user, name, std::move(command));
}

void ImCommandManager::UnregisterServerCommand(std::string_view name, const std::shared_ptr<IMServerCommand>& command) {
    _state->Remove(_state->server, name, command);
}

void ImCommandManager::UnregisterUserCommand(std::string_view name, const std::shared_ptr<IMUserCommand>& command) {
    _state->Remove(_state->user, name, command);
}

bool ImCommandManager::IsCommandMessage(const Platform::ReceivedMessage& message) const {
    // The empty check keeps a message without a conversation id from matching before the group id
    // is set.
    return message.conversationType == Platform::ConversationType::Group && !_state->groupId.empty() &&
           message.conversationId == _state->groupId;
}

bool ImCommandManager::IsUserMessage(const Platform::ReceivedMessage& message) const {
    return IsCommandMessage(message) && message.kind == Platform::MessageKind::Custom;
}

bool ImCommandManager::IsServerMessage(const Platform::SystemReport& report) const {
    return !_state->groupId.empty() && report.groupId == _state->groupId;
}

bool ImCommandManager::ProcessMessage(const Platform::ReceivedMessage& message) {
    if (!IsUserMessage(message)) {
        return false;
    }
    // The handler may destroy this manager, so from here on only the local pointer is used; the
    // processing methods are static for the same reason.
    const auto state = _state;
    Guarded([&] { ProcessUserMessage(*state, message); });
    return true;
}

bool ImCommandManager::ProcessSystemReport(const Platform::SystemReport& report) {
    if (!IsServerMessage(report)) {
        return false;
    }
    const auto state = _state;
    Guarded([&] { ProcessServerMessage(*state, report); });
    return true;
}

void ImCommandManager::ProcessServerMessage(State& state, const Platform::SystemReport& report) {
    // The envelope must outlive the dispatch: both the command name and the data are passed on by
    // reference.
    const auto envelope = FromJsonString<ServerMessage>(report.data);
    const auto& data = DataObject(envelope.data);
    if (!IsForMe(envelope.recv_id)) {
        return;
    }
    state.Dispatch(state.server, envelope.command, [&](IMServerCommand& handler) { handler.DoCommand(data); });
}

void ImCommandManager::ProcessUserMessage(State& state, const Platform::ReceivedMessage& message) {
    const auto envelope = FromJsonString<UserMessage>(message.payload);
    const auto& data = DataObject(envelope.data);
    if (!IsForMe(envelope.recv_id)) {
        return;
    }
    // Nobody may speak for another member: the messaging sender is checked by the broker.
    if (std::to_string(envelope.send_id) != message.senderId) {
        return;
    }
    state.Dispatch(state.user, envelope.command, [&](IMUserCommand& handler) {
        const IMUserProfile profile{.name = message.sender.name, .icon = message.sender.icon};
        handler.DoCommand(envelope.send_id, profile, data);
    });
}

}  // namespace Ulvane
