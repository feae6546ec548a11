#pragma once
#include "foundation/AccountManager.h"
#include "foundation/Async.h"
#include "foundation/Model.h"
#include "platform/messaging/IMessagingClient.h"
#include "room/core/IMUserMessage.h"
#include "room/core/ImCommandManager.h"
#include "room/core/ImSettings.h"
#include "room/core/ReceiverList.h"
#include "room/core/UserMessageOf.h"

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

// One room's connection to the messaging service: logs in with the back end's signature, joins
// the room's group, hands the group's commands to `CommandManager` and plain chat to the chat
// receivers, and sends text and user commands to the group. Owned by the room's managers
// bundle; made once per room main screen and discarded with it. Main thread only: the
// messaging client delivers everything there. Work in flight ends with the manager.
class ImManager {
public:
    using ChatReceiver = std::function<void(const IMUserMessage&)>;

    // `client` null makes the real client over MQTT.
    explicit ImManager(ImSettings settings = {}, std::unique_ptr<Platform::IMessagingClient> client = nullptr);
    ImManager(const ImManager&) = delete;
    ImManager& operator=(const ImManager&) = delete;
    ~ImManager();

    // Made with the manager, before anybody can register; never replaced.
    ImCommandManager& CommandManager() { return _commandManager; }
    const std::string& GroupId() const { return _groupId; }

    // The login chain: set-up, signature from the back end, login as the account's decimal id,
    // the group's join. `callback` gets null once joined, or the first error, once; not at all
    // when the manager is destroyed first. Started once per manager.
    void Init(std::string groupId, std::function<void(std::exception_ptr)> callback);
    // The room whose user list names the senders; 0, the default, leaves only the group's join
    // reports to name them. Set before `Init`.
    void SetRoomId(int roomId) { _roomId = roomId; }
    // `Init` as a task: true once joined; the first error is thrown. Never false.
    Task<bool> InitTask(std::string groupId);

    // Plain chat of every conversation but other groups', while `owner` lives, in registration
    // order. Answers the id to remove it by; removing an unknown id changes nothing.
    int RegisterIMCallback(const Lifetime& owner, ChatReceiver callback);
    void UnregisterIMCallback(int id);

    // Nothing comes back to the caller; a failure toasts its code outside `Release`.
    void SendGroupMessage(std::string content);
    void SendMessage(std::string conversationId, Platform::ConversationType type, std::string content);
    void SendCustomGroupMessage(std::string data);
    void SendCustomMessage(std::string conversationId, Platform::ConversationType type, std::string data);

    // A user command to every member (`recvId` 0) or one account, as the signed-in account
    // (`send_id` 0 without one). The sender's own handlers are not called.
    template <Record T>
    void SendGroupCommand(std::string_view command, int recvId, T data) {
        SendGroupCommand(UserMessageOf<T>{.command = std::string(command), .recv_id = recvId, .data = std::move(data)});
    }
    // Sends a prepared envelope; `send_id` is set here. Throws ModelConvertExecption for a
    // record that cannot be written.
    template <Record T>
    void SendGroupCommand(UserMessageOf<T> message) {
        message.send_id = OwnAccountId();
        SendCustomGroupMessage(ToJsonString(message));
    }

    // Ends the room's use of the service: no more chat, logout, shutdown. The router and its
    // registrations stay as they are.
    void Destroy();

    // The messaging application id of the current environment.
    std::string GetAppId() const;

private:
    static int OwnAccountId();
    // The login chain's steps; throws the first error.
    Task<> LogInAndJoin();
    void OnRecvNewMsg(const Platform::ReceivedMessage& message);
    void Deliver(Platform::ReceivedMessage message);
    // Asks the back end who is in the room, then hands on the messages held meanwhile.
    void RefreshSenders();
    void OnSystemReport(const Platform::SystemReport& report);
    void OnKickedOffline();
    void Send(std::string conversationId, Platform::ConversationType type, Platform::MessageKind kind,
              std::string payload);

    // Sends what waited for the end of the login chain (which fails now when the chain failed).
    void SendWaiting();

    struct Waiting {
        std::string conversationId;
        Platform::ConversationType type;
        Platform::MessageKind kind;
        std::string payload;
    };

    ImSettings _settings;
    ImCommandManager _commandManager;
    std::unique_ptr<Platform::IMessagingClient> _client;
    std::string _groupId;
    // A message sent while the login chain runs would fail as "not logged in": it waits.
    bool _joining = false;
    std::vector<Waiting> _waiting;
    ReceiverList<const IMUserMessage&> _receivers;
    // Senders are shown as the back end names their verified ids: from the room's user list
    // and the service's join reports. A message from an id the directory lacks waits, with
    // those after it, for one fresh look at the list.
    int _roomId = 0;
    std::map<std::string, IMUserProfile> _senders;
    std::set<std::string> _unlisted;  // ids the last look at the list did not find
    std::deque<Platform::ReceivedMessage> _held;
    bool _refreshing = false;
    Lifetime _lifetime;  // first to go: no step of the chain resumes into a half-destroyed manager
};

}  // namespace Ulvane
