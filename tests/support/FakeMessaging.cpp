/*
 * Runs a small message broker inside the process: a hub's `Core` keeps the accounts and the
 * accepted messages, and a client's `Shared` keeps its session. A send passes `CheckSend`, then
 * `Accept` records it and `Route` posts it to the addressed clients, who hear of it when the main
 * scheduler runs. Hub and clients refer to each other weakly, so either may go first. `End` closes
 * a session by raising its number, which silences whatever was posted for it. Sends made while the
 * link is down wait in `held`.
 */
#include "support/FakeMessaging.h"

#include "platform/base/MainScheduler.h"
#include "platform/messaging/MessagingRefusals.h"

#include <map>
#include <optional>
#include <set>

namespace Ulvane::Testing {

using namespace Platform;

namespace {

constexpr auto Ready = &MessagingRefusals::Ready;

// Reconnecting counts as logged in: such a client keeps its user and groups, and its sends are
// held rather than refused.
bool Live(ConnectionState state) {
    return state == ConnectionState::Connected || state == ConnectionState::Reconnecting;
}

}  // namespace

struct FakeMessagingHub::Core {
    std::string service;
    std::map<std::string, std::string> passwords;
    std::vector<std::weak_ptr<FakeMessagingClient::Shared>> clients;
    bool online = true;
    std::vector<Published> accepted;

    void Route(const Published& published, const SenderProfile& profile, std::uint64_t sequence);

    template <typename Function>
    void ForEachClient(Function function) {
        // The walk uses a copy, so `function` may add clients without breaking the iteration.
        // Entries of destroyed clients stay in the list and are skipped by `lock`.
        const auto snapshot = clients;
        for (const auto& weak : snapshot) {
            if (auto client = weak.lock()) {
                function(client);
            }
        }
    }
};

struct FakeMessagingClient::Shared : std::enable_shared_from_this<FakeMessagingClient::Shared> {
    // A send waiting for the link, with the number it got when it was made. It keeps no profile:
    // `Accept` attaches the one current when the message goes out.
    struct Held {
        FakeMessagingHub::Published published;
        std::uint64_t sequence;
        Completion<MessagingResult> completion;
    };

    std::weak_ptr<FakeMessagingHub::Core> hub;
    std::optional<MessagingSettings> settings;
    MessagingHandlers handlers;
    ConnectionState state = ConnectionState::Disconnected;
    std::string userId;
    SenderProfile profile;
    std::set<std::string> groups;
    std::uint64_t sequence = 0;
    std::uint64_t session = 0;  // what a login's posted events belong to
    std::vector<Held> held;

    // Runs `function` at the next `RunPending` while the current session lasts.
    template <typename Function>
    void Later(Function function) {
        // A message posted in session 3 is dropped if a `Logout` made it 4 before the scheduler
        // ran, even when the same user has logged in again since.
        MainScheduler::Instance().Post(
            [weak = weak_from_this(), current = session, function = std::move(function)]() mutable {
                auto self = weak.lock();
                if (self && self->session == current) {
                    function(*self);
                }
            });
    }

    void SetState(ConnectionState next) {
        if (state == next) {
            return;
        }
        state = next;
        // A copy is called, since the handler may replace `handlers` while it runs. The state is
        // already set, so a handler that asks `State` sees the new value.
        if (auto handler = handlers.onStateChanged) {
            handler(next);
        }
    }

    // Ending twice does no harm: the second call finds nothing held and no state to change. User
    // and groups are cleared before the state is reported, so the handler sees no trace of the old
    // login.
    void End() {
        ++session;
        groups.clear();
        userId.clear();
        // The list is emptied before anything completes, so code reacting to a cancelled send
        // cannot disturb the loop.
        for (auto& entry : std::exchange(held, {})) {
            entry.completion.SetValue(MessagingResult{MessagingStatus::Cancelled, "the session ended"});
        }
        SetState(ConnectionState::Disconnected);
    }

    void Accept(const FakeMessagingHub::Published& published, std::uint64_t number) {
        if (auto core = hub.lock()) {
            core->accepted.push_back(published);
            core->Route(published, profile, number);
        }
    }

    // Answers the refusal, or nothing when the send may go on. The login check comes first and
    // makes `settings` readable below: `Login` demands them, and `Shutdown` ends the session
    // before dropping them.
    std::optional<MessagingResult> CheckSend(std::string_view conversationId, std::size_t size) const {
        if (!Live(state)) {
            return MessagingResult{MessagingStatus::NotLoggedIn, "not logged in"};
        }
        if (auto refused = MessagingRefusals::BadName(conversationId, "the conversation id")) {
            return refused;
        }
        // The limit itself is allowed: with 1000, a payload of 1000 bytes passes and one of 1001
        // is refused.
        if (size > settings->maxPayloadBytes) {
            return MessagingResult{MessagingStatus::TooLarge, "over the limit"};
        }
        return std::nullopt;
    }
};

void FakeMessagingHub::Core::Route(const Published& published, const SenderProfile& profile, std::uint64_t sequence) {
    ForEachClient([&](const std::shared_ptr<FakeMessagingClient::Shared>& client) {
        // Users do not get back what they sent. Reconnecting receivers must count here: when the
        // link returns, one client sends its held messages before the next has handled its own
        // reconnect.
        if (!Live(client->state) || client->userId == published.senderId) {
            return;
        }
        // Membership is judged now, not on delivery: a client that quits the group before the
        // scheduler runs still gets this message.
        const bool addressed = published.type == ConversationType::Group
                                   ? client->groups.contains(published.conversationId)
                                   : client->userId == published.conversationId;
        if (!addressed) {
            return;
        }
        if (published.systemReport) {
            client->Later([report = SystemReport{published.conversationId, published.payload}](auto& self) {
                if (auto handler = self.handlers.onSystemReport) {
                    handler(report);
                }
            });
            return;
        }
        // In a direct conversation each side names the other: when `a` writes to `b`, the
        // publication carries `b`, but the receiver sees the conversation as `a`.
        ReceivedMessage message{
            .conversationType = published.type,
            .conversationId = published.type == ConversationType::Group ? published.conversationId : published.senderId,
            .senderId = published.senderId,
            .sender = profile,
            .kind = published.kind,
            .payload = published.payload,
            .sequence = sequence,
        };
        client->Later([message = std::move(message)](auto& self) {
            if (auto handler = self.handlers.onMessage) {
                handler(message);
            }
        });
    });
}

FakeMessagingHub::FakeMessagingHub(std::string serviceAccount) : _core(std::make_shared<Core>()) {
    _core->service = std::move(serviceAccount);
}

FakeMessagingHub::~FakeMessagingHub() = default;

void FakeMessagingHub::AddAccount(std::string user, std::string password) {
    _core->passwords[std::move(user)] = std::move(password);
}

std::unique_ptr<FakeMessagingClient> FakeMessagingHub::NewClient() {
    auto shared = std::make_shared<FakeMessagingClient::Shared>();
    shared->hub = _core;
    _core->clients.push_back(shared);
    return std::make_unique<FakeMessagingClient>(shared);
}

void FakeMessagingHub::SetOnline(bool online) {
    // The flag changes at once, a client's state only when its posted event runs. `Send` looks at
    // both for that reason.
    _core->online = online;
    _core->ForEachClient([online](const std::shared_ptr<FakeMessagingClient::Shared>& client) {
        if (!Live(client->state)) {
            return;
        }
        client->Later([online](FakeMessagingClient::Shared& self) {
            self.SetState(online ? ConnectionState::Connected : ConnectionState::Reconnecting);
            if (!online) {
                return;
            }
            for (auto& entry : std::exchange(self.held, {})) {
                self.Accept(entry.published, entry.sequence);
                entry.completion.SetValue(MessagingResult{});
            }
        });
    });
}

const std::vector<FakeMessagingHub::Published>& FakeMessagingHub::Accepted() const {
    // This is the live list, not a copy; a later send may move its elements.
    return _core->accepted;
}

FakeMessagingClient::FakeMessagingClient(std::shared_ptr<Shared> shared) : _shared(std::move(shared)) {}

FakeMessagingClient::~FakeMessagingClient() {
    // Cleared first, so that `End` cancels held sends without reporting a state change to the
    // handlers.
    _shared->handlers = {};
    _shared->End();
}

MessagingResult FakeMessagingClient::Initialise(MessagingSettings settings) {
    if (auto refused = MessagingRefusals::BadName(settings.appId, "the application id")) {
        return *refused;
    }
    _shared->settings = std::move(settings);
    return {};
}

void FakeMessagingClient::Shutdown() {
    _shared->End();
    _shared->settings.reset();
}

Future<MessagingResult> FakeMessagingClient::Login(std::string userId, std::string signature) {
    auto& shared = *_shared;
    if (!shared.settings) {
        return Ready({MessagingStatus::NotInitialised, "messaging is not initialised"});
    }
    if (auto refused = MessagingRefusals::BadName(userId, "the user id")) {
        return Ready(std::move(*refused));
    }
    // Refusals above leave the current session alone; from here it is over, even if the broker
    // then proves unreachable. What is posted below belongs to the new session number.
    shared.End();
    const auto core = shared.hub.lock();
    if (!core || !core->online) {
        return Ready({MessagingStatus::ConnectionFailed, "cannot reach the broker"});
    }
    shared.userId = userId;
    shared.sequence = 0;
    shared.SetState(ConnectionState::Connecting);
    Completion<MessagingResult> completion;
    const auto found = core->passwords.find(userId);
    if (found == core->passwords.end() || found->second != signature) {
        // A wrong password is also answered later: the state goes from Connecting back to
        // Disconnected before the future completes.
        shared.Later([completion](FakeMessagingClient::Shared& self) mutable {
            self.End();
            completion.SetValue(MessagingResult{MessagingStatus::Refused, "Not authorized"});
        });
        return completion.GetFuture();
    }
    // The kick is queued ahead of this login's own success, so the older client is told first.
    core->ForEachClient([&](const std::shared_ptr<Shared>& other) {
        if (other != _shared && other->userId == userId && Live(other->state)) {
            other->Later([](FakeMessagingClient::Shared& self) {
                // Taken before `End`, whose state report could replace the handlers. The client is
                // already logged out when it hears of the kick.
                auto handler = self.handlers.onKickedOffline;
                self.End();
                if (handler) {
                    handler();
                }
            });
        }
    });
    shared.Later([completion](FakeMessagingClient::Shared& self) mutable {
        self.SetState(ConnectionState::Connected);
        completion.SetValue(MessagingResult{});
    });
    return completion.GetFuture();
}

Future<MessagingResult> FakeMessagingClient::Logout() {
    _shared->End();
    return Ready({});
}

Future<MessagingResult> FakeMessagingClient::JoinGroup(std::string groupId) {
    if (!Live(_shared->state)) {
        return Ready({MessagingStatus::NotLoggedIn, "not logged in"});
    }
    if (auto refused = MessagingRefusals::BadName(groupId, "the group id")) {
        return Ready(std::move(*refused));
    }
    // Takes effect at once, also while reconnecting, and joining twice changes nothing. Groups
    // last as long as the session.
    _shared->groups.insert(std::move(groupId));
    return Ready({});
}

Future<MessagingResult> FakeMessagingClient::QuitGroup(std::string groupId) {
    if (!Live(_shared->state)) {
        return Ready({MessagingStatus::NotLoggedIn, "not logged in"});
    }
    _shared->groups.erase(groupId);
    return Ready({});
}

Future<MessagingResult> FakeMessagingClient::Send(ConversationType type, std::string conversationId, MessageKind kind,
                                                  std::string payload) {
    auto& shared = *_shared;
    if (auto refused = shared.CheckSend(conversationId, payload.size())) {
        return Ready(*refused);
    }
    FakeMessagingHub::Published published{shared.userId, type, std::move(conversationId), kind, std::move(payload)};
    // Numbered before the link is looked at, so a held message keeps its place in the sender's
    // count.
    const auto number = ++shared.sequence;
    const auto core = shared.hub.lock();
    // After `SetOnline(true)` but before the scheduler runs, the broker is up while this client is
    // still Reconnecting. With message 4 in `held`, sending 5 at once would overtake it, so 5 is
    // held too.
    if (!core || !core->online || shared.state == ConnectionState::Reconnecting) {
        Completion<MessagingResult> completion;
        shared.held.push_back({std::move(published), number, completion});
        return completion.GetFuture();
    }
    shared.Accept(published, number);
    return Ready({});
}

Future<MessagingResult> FakeMessagingClient::SendSystemReport(std::string groupId, std::string data) {
    auto& shared = *_shared;
    if (auto refused = shared.CheckSend(groupId, data.size())) {
        return Ready(*refused);
    }
    const auto core = shared.hub.lock();
    if (!core || core->service != shared.userId) {
        return Ready({MessagingStatus::NotAuthorised, "Not authorized"});
    }
    // The trailing `true` makes `Route` call `onSystemReport`. The 0 reaches nobody, since a
    // report carries no sequence, and the sender's own count does not move.
    shared.Accept(
        {shared.userId, ConversationType::Group, std::move(groupId), MessageKind::Custom, std::move(data), true}, 0);
    return Ready({});
}

void FakeMessagingClient::SetProfile(SenderProfile profile) {
    _shared->profile = std::move(profile);
}

void FakeMessagingClient::SetHandlers(MessagingHandlers handlers) {
    _shared->handlers = std::move(handlers);
}

ConnectionState FakeMessagingClient::State() const {
    return _shared->state;
}

const std::string& FakeMessagingClient::UserId() const {
    return _shared->userId;
}

}  // namespace Ulvane::Testing
