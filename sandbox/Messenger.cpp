/*
 * Carries commands between the back end and the members of room groups, over a broker that it runs
 * itself. The public calls that change messaging state post work to the main thread, where one
 * shared core object owns the client, the timers and the state of each group. Song updates are
 * spaced out per member, and a newcomer gets one of their own once they have both joined and asked
 * for a token. Incoming group messages are checked and passed to a handler. Membership has its own
 * mutex, because admitting and dismissing change it directly on the calling thread, while broker
 * rights are withdrawn later on the main thread.
 */
#include "sandbox/Messenger.h"

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "platform/channel/ChannelTopics.h"
#include "platform/messaging/MessagingClient.h"
#include "platform/messaging/MessagingTopics.h"
#include "sandbox/Accounts.h"
#include "sandbox/RawPublisher.h"
#include "sandbox/Secrets.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

namespace Ulvane::Sandbox {
namespace {

using Platform::Clock;
using Platform::Log;
using Platform::MainScheduler;
using Platform::Timer;

// Minus infinity plus any spacing is still minus infinity, so a member without an earlier update
// never delays one.
constexpr double never = -std::numeric_limits<double>::infinity();

// Runs the main thread's work until `future` is ready, for the start, which has no loop yet.
template <typename T>
T Await(const Platform::Future<T>& future, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!future.IsReady()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the messaging service did not answer in time");
        }
        MainScheduler::Instance().RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return future.Get();
}

// The whole text must be a number: "10001" gives 10001, "10001x" gives nothing. This tells
// members' logins from other names.
std::optional<int> IdOf(std::string_view text) {
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return id;
}

std::string Envelope(std::string_view command, int recvId, const nlohmann::json& data) {
    // Gives the order command, recv_id, data; a plain `nlohmann::json` object would sort its keys.
    // Dumping the command as JSON quotes and escapes it.
    return fmt::format(R"({{"command":{},"recv_id":{},"data":{}}})", nlohmann::json(command).dump(), recvId,
                       data.dump());
}

}  // namespace

// To be used on the main thread only, as it has no lock. The messenger holds it by shared pointer,
// and posted work holds a weak one, so late work finds it gone and does nothing.
struct Messenger::Core {
    struct Member {
        std::optional<double> joined;  // clock times of the newcomer's two steps
        std::optional<double> token;
        double lastUpdate = never;  // when "/song/update" last went to this member
        Timer welcome;
    };
    // Every id in `present` must also have an entry in `members`, because the spacing check looks
    // it up with `at`, which throws for a missing one.
    struct Group {
        std::map<int, Member> members;  // everybody heard of, in the group or not
        std::set<int> present;          // joined the group and not left
        Timer update;                   // the pending update for everybody
    };

    // Declared first and therefore destroyed last, after the timers and futures below.
    Platform::MessagingClient client;
    CommandHandler onCommand;
    SessionHandler onSessionEnded;
    std::map<int, Timer> sessionEnds;  // members whose last session ended, until the grace is over
    std::map<std::pair<std::string, int>, Timer> departures;  // members' last words, until revoked
    std::map<std::string, Group> groups;
    std::map<std::string, Platform::Future<Platform::MessagingResult>> lastSent;  // per group

    static double Now() { return Clock::Current().Now(); }

    void Send(const std::string& group, std::string_view command, int recvId, const nlohmann::json& data) {
        auto sent = client.SendSystemReport(group, Envelope(command, recvId, data));
        // Only the latest report of a group is kept; `Dismiss` waits for it before it withdraws
        // rights.
        lastSent.insert_or_assign(group, sent);
        sent.OnReady([sent, group, command = std::string(command)] {
            if (!sent.Get().Ok()) {
                Log::Warning("sandbox: '{}' did not reach group {}: {}", command, group, sent.Get().description);
            }
        });
    }

    // The earliest time at which an update may reach everybody present.
    double EarliestForAll(const Group& state) const {
        double earliest = Now();
        for (const auto id : state.present) {
            // The most recently updated member decides. With last updates at 10 and 12, the result
            // is 12 plus the spacing, or now if that is later. An empty group gives now.
            earliest = std::max(earliest, state.members.at(id).lastUpdate + songUpdateSpacing);
        }
        return earliest;
    }

    // Sends at once when nobody's spacing is violated, otherwise sets a timer that calls this
    // again. The repeated check can postpone the update once more.
    void ScheduleUpdate(const std::string& group) {
        auto& state = groups[group];
        const auto due = EarliestForAll(state);
        if (due <= Now()) {
            Send(group, "/song/update", 0, nlohmann::json::object());
            for (const auto id : state.present) {
                // Recording the time for each member present also holds back their personal update
                // in `Welcome`.
                state.members[id].lastUpdate = Now();
            }
            return;
        }
        // Newcomers' own updates may go out meanwhile, so the time is checked again then.
        state.update =
            Timer::After(due - MainScheduler::Instance().LogicalNow(), [this, group] { ScheduleUpdate(group); });
    }

    // Merges bursts. Of three quick changes, the first is sent at once, the second sets the timer,
    // and the third finds it active and does nothing, so two updates cover all three.
    void SongUpdate(const std::string& group) {
        // An update already waiting goes out after this change, so it covers it.
        if (!groups[group].update.IsActive()) {
            ScheduleUpdate(group);
        }
    }

    // Called after either of the newcomer's steps and by its own timer. The steps may come in any
    // order; until both are known and the member is present, it does nothing.
    void Welcome(const std::string& group, int userId) {
        auto& state = groups[group];
        auto& member = state.members[userId];
        if (!member.joined || !member.token || !state.present.contains(userId)) {
            return;
        }
        // The later step counts. Joined at 10, token at 12 and no earlier update gives 12 plus the
        // margin; an earlier update can push that back further.
        const auto due =
            std::max(std::max(*member.joined, *member.token) + newcomerMargin, member.lastUpdate + songUpdateSpacing);
        if (due <= Now()) {
            // Clearing both steps uses the pair up, so a later token request without a new join
            // sends no second welcome.
            member.joined.reset();
            member.token.reset();
            member.lastUpdate = Now();
            Send(group, "/song/update", userId, nlohmann::json::object());
            return;
        }
        // The timer comes back here and does not send directly, because an update to everybody may
        // have moved `lastUpdate` in the meantime.
        member.welcome = Timer::After(due - MainScheduler::Instance().LogicalNow(),
                                      [this, group, userId] { Welcome(group, userId); });
    }

    void Joined(const std::string& group, int userId) {
        auto& state = groups[group];
        // Presence has to be set before `Welcome` is called, which gives up on members who are not
        // present.
        state.present.insert(userId);
        state.members[userId].joined = Now();
        Welcome(group, userId);
    }

    void TokenRequested(const std::string& group, int userId) {
        // The request may come before the join. It creates the member's entry but does not make
        // them present.
        groups[group].members[userId].token = Now();
        Welcome(group, userId);
    }

    // The entry itself stays, and with it `lastUpdate`, so leaving and quickly returning does not
    // get around the spacing. Both steps must happen again before the next welcome.
    void Left(const std::string& group, int userId) {
        auto& state = groups[group];
        state.present.erase(userId);
        auto& member = state.members[userId];
        member.joined.reset();
        member.token.reset();
        member.welcome.Cancel();
    }

    void Overheard(const Platform::ReceivedMessage& message) {
        if (message.conversationType != Platform::ConversationType::Group ||
            message.kind != Platform::MessageKind::Custom) {
            return;  // chat lines carry no command
        }
        const auto sender = IdOf(message.senderId);
        // With exceptions switched off, invalid JSON gives a discarded value, which fails the
        // `is_object` test below.
        auto envelope = nlohmann::json::parse(message.payload, nullptr, false);
        // The order of the tests matters: `[]` on something other than an object or null throws,
        // and on a missing key it would insert one. The claimed `send_id` must equal the sender
        // that the message itself reports.
        if (!sender || !envelope.is_object() || !envelope.contains("command") || !envelope["command"].is_string() ||
            !envelope.contains("send_id") || !envelope["send_id"].is_number_integer() ||
            envelope["send_id"].get<std::int64_t>() != *sender) {
            Log::Warning("sandbox: skipped a group message from '{}' that is no command of its sender",
                         message.senderId);
            return;
        }
        if (auto handler = onCommand) {
            handler(message.conversationId, *sender, envelope);
        }
    }
};

// Must run on the main thread, and blocks until the service has logged in and joined every group.
// A failure or timeout in any of these steps throws, so no half-connected messenger comes into
// being.
Messenger::Messenger(std::filesystem::path folder, std::string appId, const std::vector<Account>& accounts,
                     const std::vector<std::string>& groups, CommandHandler onCommand, SessionHandler onSessionEnded)
    : _appId(std::move(appId)),
      _servicePassword(RandomHex(24)),
      _broker(std::move(folder),
              [&] {
                  BrokerSettings settings{.serviceAccount = serviceAccount, .roomsByGrant = true};
                  // Only the members' own logins count; the sandbox's one-off ones are named apart.
                  settings.onSessionEnded = [this](const std::string& user) {
                      if (const auto id = IdOf(user)) {
                          // Remembers the join count at the moment the session ended. If it was 3
                          // and the member is admitted again during the grace, the timer finds 4
                          // and reports nothing.
                          const auto joined = Admissions(*id);
                          OnMain([this, id = *id, joined](Core& core) {
                              core.sessionEnds[id] = Timer::After(sessionGrace, [this, id, joined] {
                                  // A join since then belongs to a session still to come.
                                  if (!_broker.HasSession(std::to_string(id)) && Admissions(id) == joined &&
                                      _core->onSessionEnded) {
                                      _core->onSessionEnded(id);
                                  }
                              });
                          });
                      }
                  };
                  settings.accounts.push_back({serviceAccount, _servicePassword});
                  for (const auto& account : accounts) {
                      // A member logs in with the decimal id as user name and the account's
                      // signature as password.
                      settings.accounts.push_back({std::to_string(account.id), account.signature});
                  }
                  return settings;
              }()),
      _core(std::make_shared<Core>()) {
    _core->onCommand = std::move(onCommand);
    _core->onSessionEnded = std::move(onSessionEnded);
    auto& client = _core->client;
    const auto initialised = client.Initialise({.appId = _appId, .brokerUrl = _broker.Url()});
    if (!initialised.Ok()) {
        throw std::runtime_error("messaging: " + initialised.description);
    }
    // The core owns the client and the client holds this handler. A shared pointer here would
    // close a cycle, and resetting `_core` would no longer destroy it.
    std::weak_ptr<Core> weak = _core;
    // Set before the login and the joins, so that messages arriving during them already have a
    // handler.
    client.SetHandlers({.onMessage = [weak](const Platform::ReceivedMessage& message) {
        if (auto core = weak.lock()) {
            core->Overheard(message);
        }
    }});
    if (const auto login = Await(client.Login(serviceAccount, _servicePassword), 15); !login.Ok()) {
        throw std::runtime_error("messaging: the service cannot log in: " + login.description);
    }
    for (const auto& group : groups) {
        if (const auto joined = Await(client.JoinGroup(group), 15); !joined.Ok()) {
            throw std::runtime_error(
                fmt::format("messaging: the service cannot join {}: {}", group, joined.description));
        }
    }
}

Messenger::~Messenger() {
    // From here on, posted work and timer callbacks that check their weak pointer do nothing.
    _core.reset();   // logs the service out before the broker goes
    _broker.Stop();  // while what its last reports reach is still here
}

// Work given to this may use `this` as well: it runs only while the core exists, and the
// destructor releases the core before the other members go.
void Messenger::OnMain(std::function<void(Core&)> action) {
    MainScheduler::Instance().Post([weak = std::weak_ptr<Core>(_core), action = std::move(action)] {
        if (auto core = weak.lock()) {
            action(*core);
        }
    });
}

// Without a member, the service account publishes to the group's system topic. With one, the
// message goes out under that member's own login and topic, with name and picture attached as
// properties.
void Messenger::Publish(const std::string& group, const Account* member, const std::string& payload,
                        const MemberMessage& how) {
    // Checked first, since the name becomes part of the topic.
    if (!Platform::MessagingTopics::IsValidName(group)) {
        throw std::runtime_error("no such group");
    }
    if (member == nullptr) {
        PublishOnce(_broker.Port(), serviceAccount, _servicePassword,
                    {.topic = Platform::MessagingTopics::GroupSystem(_appId, group), .payload = payload});
        return;
    }
    const auto id = std::to_string(member->id);
    PublishOnce(_broker.Port(), id, member->signature,
                {.topic = Platform::MessagingTopics::GroupUser(_appId, group, id),
                 .payload = payload,
                 .properties = {{"kind", how.text ? "text" : "custom"},
                                {"name", how.name.value_or(member->name)},
                                {"icon", member->picture}}});
}

void Messenger::MemberCommand(const std::string& group, const Account& member, std::string command,
                              nlohmann::json data) {
    // The ordered type keeps the members in the order in which they are added here.
    nlohmann::ordered_json envelope{{"command", std::move(command)}};
    // Must be the id that the message is published under, or `Overheard` would skip the command.
    envelope["send_id"] = member.id;
    envelope["recv_id"] = 0;
    envelope["data"] = std::move(data);
    // Later on the main thread, outside the state lock that the caller holds.
    OnMain([this, group, member, payload = envelope.dump()](Core&) {
        // `member` is captured by value, so the account may change or go before this runs. The
        // caller has long returned, so a failure can only be logged.
        try {
            Publish(group, &member, payload, {});
        } catch (const std::runtime_error& error) {
            Log::Warning("sandbox: a sample member's command was not sent: {}", error.what());
        }
    });
}

// Returns before anything is sent. Reports sent this way are not spaced and leave `lastUpdate` as
// it is.
void Messenger::Report(const std::string& group, std::string command, int recvId, nlohmann::json data) {
    OnMain([group, command = std::move(command), recvId, data = std::move(data)](Core& core) {
        core.Send(group, command, recvId, data);
    });
}

void Messenger::SongUpdate(const std::string& group) {
    OnMain([group](Core& core) { core.SongUpdate(group); });
}

void Messenger::Joined(const std::string& group, int userId) {
    OnMain([group, userId](Core& core) { core.Joined(group, userId); });
}

void Messenger::TokenRequested(const std::string& group, int userId) {
    OnMain([group, userId](Core& core) { core.TokenRequested(group, userId); });
}

void Messenger::Left(const std::string& group, int userId) {
    OnMain([group, userId](Core& core) { core.Left(group, userId); });
}

void Messenger::ChannelAccount(int userId, const std::string& token) {
    _broker.SetPassword(Platform::ChannelTopics::BrokerUser(static_cast<std::uint32_t>(userId)), token);
}

// The logins that one member may use: messaging, the channel, and a second channel user at an
// offset id. Granting and revoking both walk this list, so they cover the same logins.
std::vector<std::string> Messenger::BrokerUsers(int userId) {
    return {std::to_string(userId), Platform::ChannelTopics::BrokerUser(static_cast<std::uint32_t>(userId)),
            Platform::ChannelTopics::BrokerUser(static_cast<std::uint32_t>(userId + chorusChannelOffset))};
}

int Messenger::Admissions(int userId) {
    const std::lock_guard lock(_membersMutex);
    // An unknown member starts at 0. `Dismiss` does not lower the count, so a changed value means
    // an admission took place in between.
    return _admissions[userId];
}

void Messenger::Admit(const std::string& group, int userId) {
    {
        const std::lock_guard lock(_membersMutex);
        // Recorded before the rights are granted, so that a pending revocation that checks from
        // now on leaves them alone. The lock is released before the broker is called.
        _members.insert({group, userId});
        ++_admissions[userId];
    }
    for (const auto& user : BrokerUsers(userId)) {
        _broker.Grant(user, group);
    }
}

// Membership ends at once, but the rights last until the delay is over and the group's latest
// report has been handled. Dismissed at 10 with a delay of 2, a member loses them at 12 at the
// earliest; readmitted at 11, they keep them.
void Messenger::Dismiss(const std::string& group, int userId, double afterSeconds) {
    {
        const std::lock_guard lock(_membersMutex);
        _members.erase({group, userId});
    }
    // After what was already sent into the group, so that a member being put out still hears why.
    OnMain([this, group, userId, afterSeconds](Core& core) {
        const auto revoke = [this, group, userId] {
            {
                const std::lock_guard lock(_membersMutex);
                if (_members.contains({group, userId})) {
                    return;  // back in the room meanwhile
                }
            }
            for (const auto& user : BrokerUsers(userId)) {
                // Each login has its own try, so a failure for one does not leave the others with
                // their rights.
                try {
                    _broker.Revoke(user, group);
                } catch (const std::runtime_error& error) {
                    Log::Warning("sandbox: {} keeps its rights in {}: {}", user, group, error.what());
                }
            }
        };
        // Waits for the report that is the latest when this runs; later ones do not extend the
        // wait. A group without any report is revoked immediately.
        const auto afterSent = [this, group, revoke](Core& state) {
            const auto last = state.lastSent.find(group);
            if (last == state.lastSent.end() || last->second.IsReady()) {
                revoke();
                return;
            }
            last->second.OnReady([weak = std::weak_ptr<Core>(_core), revoke] {
                // `revoke` uses the messenger itself, so it may run only while the core, and thus
                // the messenger, still exists.
                if (weak.lock()) {
                    revoke();
                }
            });
        };
        if (afterSeconds <= 0) {
            afterSent(core);
            return;
        }
        // Keyed by group and member, so a second delayed dismissal takes the place of the first
        // timer, while dismissals from other groups keep their own.
        core.departures[{group, userId}] = Timer::After(afterSeconds, [weak = std::weak_ptr<Core>(_core), afterSent] {
            if (auto state = weak.lock()) {
                afterSent(*state);
            }
        });
    });
}

}  // namespace Ulvane::Sandbox
