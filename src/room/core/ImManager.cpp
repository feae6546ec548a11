/*
 * Ties a room to its messaging group: logs the client in, joins the group, sends messages, and
 * passes received ones to the command router or the chat receivers. Sends made while Init is
 * joining wait in _waiting and go out once the attempt ends. When _roomId is set, a group message
 * from a sender the back end has not named waits in _held while the room's user list is fetched,
 * which keeps arrival order and lets the back end's names replace the senders' own claims.
 * Coroutines that use members are started on _lifetime.
 */
#include "room/core/ImManager.h"

#include "foundation/BaseException.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/NetworkManager.h"
#include "platform/base/Log.h"
#include "platform/messaging/MessagingClient.h"
#include "room/api/GetSignRequest.h"
#include "room/api/RoomUserListRequest.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/UserJoinCmdData.h"
#include "ui/ToastDelegate.h"

#include <fmt/format.h>

#include <utility>

namespace Ulvane {

using Platform::Log;
using Platform::MessagingResult;
using Platform::MessagingStatus;

namespace {

// Messages under this id do not trigger a user list request and are not shown as chat, but the
// command router still gets to see them.
constexpr std::string_view SystemSender = "@IM#SYSTEM";

// Gives an empty view for a status outside the list; the caller then falls back to the numeric
// code.
std::string_view NameOf(MessagingStatus status) {
    switch (status) {
        case MessagingStatus::Ok:
            return "Ok";
        case MessagingStatus::InvalidArgument:
            return "InvalidArgument";
        case MessagingStatus::NotInitialised:
            return "NotInitialised";
        case MessagingStatus::NotLoggedIn:
            return "NotLoggedIn";
        case MessagingStatus::Refused:
            return "Refused";
        case MessagingStatus::NotAuthorised:
            return "NotAuthorised";
        case MessagingStatus::Timeout:
            return "Timeout";
        case MessagingStatus::ConnectionFailed:
            return "ConnectionFailed";
        case MessagingStatus::TooLarge:
            return "TooLarge";
        case MessagingStatus::Cancelled:
            return "Cancelled";
        case MessagingStatus::Failed:
            return "Failed";
    }
    return {};
}

// Example: a client that refuses its settings yields "IMResult:InvalidArgument", while a failed
// login or join puts the numeric code after the colon.
std::exception_ptr ImError(std::string detail) {
    return std::make_exception_ptr(BaseException("IMResult:" + detail));
}

// Does nothing when no toast delegate is present.
void ShowToast(const std::string& text) {
    if (const auto toasts = ToastDelegate::Current()) {
        toasts->ShowToast(text, ToastDelegate::ShortDuration);
    }
}

AppEnvironment Environment() {
    return BuildConfigManager::Instance().GetBuildConfigs().Environment;
}

}  // namespace

ImManager::ImManager(ImSettings settings, std::unique_ptr<Platform::IMessagingClient> client)
    : _settings(std::move(settings)), _client(std::move(client)) {
    if (!_client) {
        _client = std::make_unique<Platform::MessagingClient>();
    }
    // Only the service publishes join reports, so their names are the back end's.
    _commandManager.RegisterServerCommand(
        IMServerCommand::UserJoin,
        std::make_shared<IMServerCommandActionOf<UserJoinCmdData>>(_lifetime, [this](UserJoinCmdData data) {
            // Messaging ids are strings, so account 42 is stored under "42". The name is now
            // known, hence the id also leaves _unlisted.
            _senders[std::to_string(data.id)] = {.name = data.name, .icon = data.icon};
            _unlisted.erase(std::to_string(data.id));
        }));
}

ImManager::~ImManager() = default;

int ImManager::OwnAccountId() {
    const auto account = AccountManager::Instance().GetAccount();
    return account ? account->Id : 0;
}

std::string ImManager::GetAppId() const {
    return _settings.AppIdOf(Environment());
}

void ImManager::Init(std::string groupId, std::function<void(std::exception_ptr)> callback) {
    // Raised before the coroutine starts, so that a send made right after Init is already queued.
    _joining = true;
    // The id is kept twice, here for sending and in the router for filtering; both must change
    // together.
    _groupId = groupId;
    _commandManager.SetGroupId(std::move(groupId));
    _lifetime.Start([this, callback = std::move(callback)]() -> Task<> {
        // The failure is stored rather than passed on at once, so that the steps below run after
        // success and failure alike.
        std::exception_ptr error;
        try {
            co_await LogInAndJoin();
        } catch (...) {
            error = std::current_exception();
        }
        // Must be cleared before SendWaiting, or Send would put every message straight back into
        // the queue. After a failed join the queued messages are still handed to the client, and
        // their results tell of the failure.
        _joining = false;
        SendWaiting();
        // The caller may destroy this manager, and with it this lambda.
        const auto done = callback;
        done(std::move(error));
    });
}

Task<> ImManager::LogInAndJoin() {
    // Whatever an earlier use of the client left running ends here.
    _client->Shutdown();
    const auto initialised = _client->Initialise(_settings.MessagingSettingsOf(Environment()));
    if (!initialised.Ok()) {
        const auto name = NameOf(initialised.status);
        std::rethrow_exception(ImError(name.empty() ? std::to_string(initialised.Code()) : std::string(name)));
    }
    // The login below needs the signature from this answer.
    const auto answer = co_await NetworkManager::Instance().SendAsync<GetSignResponse>(GetSignRequest());
    // The request's own exception travels as the cause of an otherwise empty error.
    if (!answer.IsSuccess()) {
        BaseException error("");
        error.SetCause(answer.Exception());
        throw error;
    }
    const auto account = AccountManager::Instance().GetAccount();
    if (account) {
        _client->SetProfile({.name = account->UserName, .icon = account->UserImage});
    }
    const auto login =
        co_await _client->Login(account ? std::to_string(account->Id) : std::string(), answer.Value().Data.sig);
    Log::Info("ImSdk 登录结果 {}", login.Code());
    if (!login.Ok()) {
        std::rethrow_exception(ImError(std::to_string(login.Code())));
    }
    const auto joined = co_await _client->JoinGroup(_groupId);
    Log::Info("加入组 结果:{}", _groupId);
    if (!joined.Ok()) {
        std::rethrow_exception(ImError(std::to_string(joined.Code())));
    }
    // The client belongs to this manager and says nothing once destroyed.
    _client->SetHandlers({
        .onMessage = [this](const Platform::ReceivedMessage& message) { OnRecvNewMsg(message); },
        .onSystemReport = [this](const Platform::SystemReport& report) { OnSystemReport(report); },
        .onKickedOffline = [this] { OnKickedOffline(); },
        .onStateChanged = {},
    });
    // Fetches the names ahead of the first chat line. The handlers above are set only after a
    // successful join, so a failed Init delivers nothing.
    RefreshSenders();
}

// Wraps the callback form of Init for co_await. The result is true or an exception, never false.
Task<bool> ImManager::InitTask(std::string groupId) {
    Completion<bool> joined;
    Init(std::move(groupId), [joined](std::exception_ptr error) mutable {
        if (error) {
            joined.SetException(std::move(error));
        } else {
            joined.SetValue(true);
        }
    });
    co_return co_await joined.GetFuture();
}

int ImManager::RegisterIMCallback(const Lifetime& owner, ChatReceiver callback) {
    return _receivers.Add(owner, std::move(callback));
}

void ImManager::UnregisterIMCallback(int id) {
    _receivers.Remove(id);
}

void ImManager::RefreshSenders() {
    // One request at a time is enough: when it ends, it empties the whole of _held, including
    // messages that came in meanwhile.
    if (_roomId == 0 || _refreshing) {
        return;
    }
    _refreshing = true;
    _lifetime.Start([this]() -> Task<> {
        const auto answer =
            co_await NetworkManager::Instance().SendAsync<RoomUserListResponse>(RoomUserListRequest(_roomId));
        _refreshing = false;
        // Forgotten before the new answer is applied, so that a sender missing from an earlier
        // list gets another chance.
        _unlisted.clear();
        // When the request fails, the names stay as they were and the held messages still go out
        // below; a failing back end delays chat but does not block it.
        if (answer.IsSuccess()) {
            for (const auto& user : answer.Value().Data.list) {
                _senders[std::to_string(user.id)] = {.name = user.name, .icon = user.icon};
            }
        }
        // A receiver may close the room, and with it this manager: each message goes out
        // through a call that does nothing from then on.
        auto deliverNext = _lifetime.Bind([this] {
            if (_held.empty()) {
                return false;
            }
            // Taken off the queue before delivery, since nothing of this manager may be touched
            // once a receiver has destroyed it.
            auto message = std::move(_held.front());
            _held.pop_front();
            if (!_senders.contains(message.senderId)) {
                // Stops repeated requests: if "7" is not in the list, its next message is
                // delivered at once instead of starting another fetch. The mark lasts until the
                // next refresh or until that user's join report.
                _unlisted.insert(message.senderId);
            }
            Deliver(std::move(message));
            return true;
        });
        while (deliverNext()) {
        }
    });
}

void ImManager::OnRecvNewMsg(const Platform::ReceivedMessage& message) {
    const bool known =
        _senders.contains(message.senderId) || _unlisted.contains(message.senderId) || message.senderId == SystemSender;
    // A message also waits when others are already held, even if its sender is known. Example: "7"
    // is unknown and held, then the known "9" speaks; the line of "9" queues behind that of "7",
    // so the chat keeps its order. Without a room id there is no list to ask for, and nothing is
    // held.
    if (_roomId != 0 && (!_held.empty() || (!known && message.conversationType == Platform::ConversationType::Group))) {
        _held.push_back(message);
        RefreshSenders();
        return;
    }
    Deliver(message);
}

void ImManager::Deliver(Platform::ReceivedMessage message) {
    // Done before routing, so that command handlers and chat receivers see the same name and icon.
    if (const auto found = _senders.find(message.senderId); found != _senders.end()) {
        message.sender = {.name = found->second.name, .icon = found->second.icon};
    }
    // Otherwise the back end has not named the sender: its own claim fills the gap.
    if (_commandManager.ProcessMessage(message)) {
        return;
    }
    if (message.senderId == SystemSender) {
        return;
    }
    // Groups are never left, so an earlier room's group may still talk; its chat is not ours.
    if (message.conversationType == Platform::ConversationType::Group && message.conversationId != _groupId) {
        Log::Debug("skipped a message of another group");
        return;
    }
    if (_receivers.Empty()) {
        return;
    }
    // Only text carries content. A custom message from a conversation that is not a group gets
    // this far too, and reaches the receivers with an empty line instead of its raw payload.
    const IMUserMessage chat{
        .user = {.id = message.senderId, .name = message.sender.name, .icon = message.sender.icon},
        .content = message.kind == Platform::MessageKind::Text ? message.payload : std::string(),
    };
    // A receiver may close the room, and with it this manager and its list.
    _receivers.Call(chat);
}

void ImManager::OnSystemReport(const Platform::SystemReport& report) {
    if (!_commandManager.ProcessSystemReport(report)) {
        Log::Debug("skipped a system report of another group");
    }
}

void ImManager::OnKickedOffline() {
    // The user is only told; no new login is tried here.
    Log::Info("messaging: logged in elsewhere");
    ShowToast("您的IM已在其它地方登录，请退出稍后在重试!");
}

void ImManager::SendGroupMessage(std::string content) {
    SendMessage(_groupId, Platform::ConversationType::Group, std::move(content));
}

void ImManager::SendMessage(std::string conversationId, Platform::ConversationType type, std::string content) {
    Send(std::move(conversationId), type, Platform::MessageKind::Text, std::move(content));
}

void ImManager::SendCustomGroupMessage(std::string data) {
    SendCustomMessage(_groupId, Platform::ConversationType::Group, std::move(data));
}

void ImManager::SendCustomMessage(std::string conversationId, Platform::ConversationType type, std::string data) {
    Send(std::move(conversationId), type, Platform::MessageKind::Custom, std::move(data));
}

void ImManager::SendWaiting() {
    // Emptied first, so the loop walks a list that Send cannot append to. Messages go out in the
    // order they were queued.
    auto waiting = std::exchange(_waiting, {});
    for (auto& message : waiting) {
        Send(std::move(message.conversationId), message.type, message.kind, std::move(message.payload));
    }
}

void ImManager::Send(std::string conversationId, Platform::ConversationType type, Platform::MessageKind kind,
                     std::string payload) {
    // The conversation id is fixed at this point, not when the queue is sent.
    if (_joining) {
        _waiting.push_back({std::move(conversationId), type, kind, std::move(payload)});
        return;
    }
    // The client gets the message right here; the coroutine only waits for the result. It captures
    // no member, and a failure is shown to the user in every environment but Release.
    auto sent = _client->Send(type, std::move(conversationId), kind, std::move(payload));
    _lifetime.Start([sent]() -> Task<> {
        const auto result = co_await sent;
        if (!result.Ok() && Environment() != AppEnvironment::Release) {
            ShowToast(fmt::format("消息发送失败, code = {}, desc = {}", result.Code(), result.description));
        }
    });
}

void ImManager::Destroy() {
    _receivers.Clear();
    // Handlers go first, so that no event reaches this manager during the logout. Logout is called
    // while the lambda's capture is built, and so comes before Shutdown, which does not wait for
    // its result.
    _client->SetHandlers({});
    // The result outlives the manager, which is usually discarded right after.
    ApplicationLifetime().Start([logout = _client->Logout()]() -> Task<> {
        const auto result = co_await logout;
        if (!result.Ok()) {
            Log::Info("IM退出失败 code = {}", result.Code());
        }
    });
    _client->Shutdown();
}

}  // namespace Ulvane
