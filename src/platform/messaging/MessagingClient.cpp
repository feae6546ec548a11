/*
 * Runs one user's MQTT 5 session over libmosquitto and brings its results and events to the main
 * thread. Login builds a Session and connects it on a pool thread; the library's network thread
 * then calls back, and what it posts carries a serial so that work of an ended session is dropped.
 * A login is confirmed when the session's own marker returns on the user's control topic, and a
 * different marker after that means a newer login took over. Requests and the broker's answers are
 * matched by message id, whichever of the two is filed first.
 */
#include "platform/messaging/MessagingClient.h"

#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "platform/base/ThreadPool.h"
#include "platform/messaging/BrokerAddress.h"
#include "platform/messaging/MessagingRefusals.h"
#include "platform/messaging/MessagingTopics.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace Ulvane::Platform {
namespace {

constexpr int KeepAliveSeconds = 15;
// At least once: the broker acknowledges each publish, and that acknowledgement is what completes
// the future of a send. The price is that a message may be delivered twice.
constexpr int Qos = 1;

Future<MessagingResult> Ready(MessagingResult result) {
    return MessagingRefusals::Ready(std::move(result));
}

Future<MessagingResult> Ready(MessagingStatus status, std::string description) {
    return Ready(MessagingResult{status, std::move(description)});
}

// Well-formed UTF-8 without overlong forms, surrogates or values above U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            value = lead & 0x07;
        } else {
            return false;
        }
        // The whole sequence must fit: a lead byte that asks for two more bytes with only one left
        // is refused here, before the loop below could read past the end.
        if (i + extra >= text.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and 3 * 64 + 0x29
            // gives 0xE9, the letter e with an acute accent.
            value = (value << 6) | (next & 0x3F);
        }
        // Indexed by the number of continuation bytes; a smaller value would have fitted a shorter
        // form. C0 80 decodes to 0, below 0x80, and is refused as overlong. Entry 0 only fills the
        // index, since ASCII never gets here.
        static constexpr std::uint32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
        if (value < Smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// Session ids must differ between processes too, so they come from the system's entropy
// rather than the seedable generator.
std::string NewSessionId() {
    std::random_device device;
    // Zero padding keeps the length fixed, 16 characters with a 32-bit device, well within the 64
    // bytes that OnMessage accepts for a marker.
    return fmt::format("{:08x}{:08x}", device(), device());
}

void InitialiseLibrary() {
    // The library's set-up is global and not meant to run concurrently, so one flag serves the
    // sessions of every client in the process.
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

MessagingResult FromReason(int reason) {
    // MQTT 5 reason codes below 0x80 mean success, among them the granted QoS of a subscription: 1
    // becomes Ok, 0x87 (not authorised) becomes NotAuthorised, and 0x80 becomes Failed with the
    // library's text.
    if (reason < 0x80) {
        return {};
    }
    const auto status = reason == MQTT_RC_NOT_AUTHORIZED ? MessagingStatus::NotAuthorised : MessagingStatus::Failed;
    return {status, mosquitto_reason_string(reason)};
}

struct UserProperties {
    // Optional, so that OnMessage can tell a missing property from an empty one: a message without
    // a kind is dropped, one without a sequence is not.
    std::optional<std::string> kind;
    std::optional<std::string> sequence;
    std::string name;
    std::string icon;
};

// Walks the linked list of properties and picks out the known keys. Unknown keys are ignored, and
// of a repeated key the last value wins.
UserProperties ReadUserProperties(const mosquitto_property* properties) {
    UserProperties result;
    for (auto* property = properties; property != nullptr; property = mosquitto_property_next(property)) {
        if (mosquitto_property_identifier(property) != MQTT_PROP_USER_PROPERTY) {
            continue;
        }
        char* name = nullptr;
        char* value = nullptr;
        if (mosquitto_property_read_string_pair(property, MQTT_PROP_USER_PROPERTY, &name, &value, false) == nullptr) {
            continue;
        }
        // A view into the library's buffer, so it must not be used after the frees below. The
        // values are copied into strings before that.
        const std::string_view key = name;
        if (key == "kind") {
            result.kind = value;
        } else if (key == "seq") {
            result.sequence = value;
        } else if (key == "name") {
            result.name = value;
        } else if (key == "icon") {
            result.icon = value;
        }
        std::free(name);
        std::free(value);
    }
    return result;
}

}  // namespace

// The client's main-thread state, kept without a lock. The client holds the lasting strong
// reference; the session, the timer and posted tasks hold weak ones, so whatever arrives after the
// client is gone finds nothing to act on.
struct MessagingClient::Shared {
    std::optional<MessagingSettings> settings;
    BrokerAddress address;
    MessagingHandlers handlers;
    ConnectionState state = ConnectionState::Disconnected;
    std::string userId;
    SenderProfile profile;
    std::shared_ptr<Session> session;
    // Number of the latest login. A task posted by login 1 that runs once login 2 has begun sees 2
    // here and is dropped.
    std::uint64_t serial = 0;
    // Number of the last message sent in this session; Login sets it back to 0, so the first
    // message carries 1.
    std::uint64_t sequence = 0;
    // Set while a login waits for its outcome. FinishLogin empties it, so of several outcomes,
    // such as a timeout and a late marker, only the first counts.
    std::optional<Completion<MessagingResult>> login;
    Timer loginTimer;

    void SetState(ConnectionState next) {
        if (state == next) {
            return;
        }
        state = next;
        // The handler is copied so that it may replace the handlers while it runs, and the state
        // is stored first so that State() inside it gives the new value.
        if (auto handler = handlers.onStateChanged) {
            handler(next);
        }
    }
    void FinishLogin(MessagingResult result);
    void EndSession();
    // Reconnecting counts as logged in, so that sends and joins made during a broken link are
    // accepted and wait for it. Connecting does not, because the broker has not confirmed the
    // session yet.
    bool LoggedIn() const {
        return session && (state == ConnectionState::Connected || state == ConnectionState::Reconnecting);
    }
};

// One login's connection. Main-thread calls and the network thread's callbacks meet under
// `_mutex`, which is never held across a call into the library from the main thread.
struct MessagingClient::Session {
    Session(std::weak_ptr<Shared> shared, std::uint64_t serial, const MessagingSettings& settings,
            const BrokerAddress& address, std::string userId, std::string password)
        : _shared(std::move(shared)),
          _serial(serial),
          _settings(settings),
          _address(address),
          _userId(std::move(userId)),
          _password(std::move(password)),
          _sessionId(NewSessionId()) {}

    // Stopping the network thread comes first: its callbacks hold a raw pointer to this object.
    // The waiting requests are then moved out under the lock and completed without it, so whatever
    // a completion sets off cannot meet a held `_mutex`. The library's client goes last.
    ~Session() {
        Stop();
        std::map<int, Completion<MessagingResult>> pending;
        std::map<std::string, Completion<MessagingResult>> joins;
        {
            std::lock_guard lock(_mutex);
            pending.swap(_pending);
            joins.swap(_pendingJoins);
        }
        for (auto& [mid, completion] : pending) {
            completion.SetValue(MessagingResult{MessagingStatus::Cancelled, "the session ended"});
        }
        for (auto& [group, completion] : joins) {
            completion.SetValue(MessagingResult{MessagingStatus::Cancelled, "the session ended"});
        }
        if (_mosq != nullptr) {
            mosquitto_destroy(_mosq);
        }
    }

    // Main thread: makes the library's client; nothing touches the network yet.
    std::optional<std::string> Configure() {
        InitialiseLibrary();
        // The session id keeps two logins of one user apart at the broker, which would otherwise
        // close the older link because of the equal client id. Which login survives is decided by
        // the markers instead.
        const auto clientId = fmt::format("{}-{}", _userId, _sessionId);
        // The true asks for a clean session: the broker keeps no subscriptions across links, which
        // is why OnConnect subscribes anew each time. `this` comes back as `self` in the callbacks
        // below.
        _mosq = mosquitto_new(clientId.c_str(), true, this);
        if (_mosq == nullptr) {
            return "out of memory";
        }
        // User properties, reason codes and the no-local option exist only in version 5, and the
        // code below relies on all three.
        mosquitto_int_option(_mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
        mosquitto_int_option(_mosq, MOSQ_OPT_TCP_NODELAY, 1);
        mosquitto_username_pw_set(_mosq, _userId.c_str(), _password.c_str());
        // The lower bound of 1 also guards the casts, since a negative setting would turn into a
        // huge unsigned delay. The last argument makes the delay grow from the minimum to the
        // maximum while attempts fail.
        mosquitto_reconnect_delay_set(_mosq, static_cast<unsigned>(std::max(1, _settings.reconnectMinSeconds)),
                                      static_cast<unsigned>(std::max(1, _settings.reconnectMaxSeconds)), true);
        if (_address.tls) {
            // A configured file replaces the system's trusted roots rather than adding to them.
            if (!_settings.caFile.empty()) {
                if (mosquitto_tls_set(_mosq, _settings.caFile.c_str(), nullptr, nullptr, nullptr, nullptr) !=
                    MOSQ_ERR_SUCCESS) {
                    return "the trusted roots cannot be read";
                }
            } else {
                mosquitto_int_option(_mosq, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
            }
            mosquitto_tls_opts_set(_mosq, 1, nullptr, nullptr);  // 1: verify the peer
            mosquitto_tls_insecure_set(_mosq, false);
        }
        mosquitto_connect_v5_callback_set(_mosq,
                                          [](mosquitto*, void* self, int reason, int, const mosquitto_property*) {
                                              static_cast<Session*>(self)->OnConnect(reason);
                                          });
        mosquitto_disconnect_v5_callback_set(_mosq, [](mosquitto*, void* self, int reason, const mosquitto_property*) {
            static_cast<Session*>(self)->OnDisconnect(reason);
        });
        mosquitto_message_v5_callback_set(
            _mosq, [](mosquitto*, void* self, const mosquitto_message* message, const mosquitto_property* properties) {
                static_cast<Session*>(self)->OnMessage(*message, properties);
            });
        mosquitto_publish_v5_callback_set(_mosq,
                                          [](mosquitto*, void* self, int mid, int reason, const mosquitto_property*) {
                                              static_cast<Session*>(self)->Answer(mid, FromReason(reason));
                                          });
        mosquitto_subscribe_v5_callback_set(
            _mosq, [](mosquitto*, void* self, int mid, int count, const int* granted, const mosquitto_property*) {
                // Each subscribe call here names one filter, so the first entry is the whole
                // answer. An empty answer is treated as a refusal, because the code used for it is
                // 0x80.
                static_cast<Session*>(self)->OnSubscribe(mid, count > 0 ? granted[0] : MQTT_RC_UNSPECIFIED);
            });
        mosquitto_unsubscribe_v5_callback_set(_mosq, [](mosquitto*, void* self, int mid, const mosquitto_property*) {
            static_cast<Session*>(self)->Answer(mid, {});
        });
        return std::nullopt;
    }

    // A pool thread: name look-up and connecting may block.
    void Start() {
        std::lock_guard run(_runMutex);
        // Stop may have run before the pool got to this task; connecting then would open a link
        // that nobody closes.
        if (_ending) {
            return;
        }
        const int rc = mosquitto_connect_async(_mosq, _address.host.c_str(), _address.port, KeepAliveSeconds);
        if (rc != MOSQ_ERR_SUCCESS) {
            // errno holds the cause only for MOSQ_ERR_ERRNO and must be read before another call
            // changes it.
            const auto reason = rc == MOSQ_ERR_ERRNO ? std::string(std::strerror(errno)) : mosquitto_strerror(rc);
            ToMain([reason](Shared& shared) {
                shared.FinishLogin({MessagingStatus::ConnectionFailed, "cannot reach the broker: " + reason});
            });
            return;
        }
        // From here on Stop has a thread to join; while this is false, both Stop and Resume leave
        // the loop alone.
        _looping = mosquitto_loop_start(_mosq) == MOSQ_ERR_SUCCESS;
    }

    // Main thread: after the broker closed the link itself.
    void Resume() {
        std::lock_guard run(_runMutex);
        // Runs as a posted task, so the session may have been ended or taken over since the link
        // broke. Restarting the loop then would bring back a link that is meant to stay closed.
        if (_ending || !_looping) {
            return;
        }
        _looping = RestartNetworkLoop(_mosq);
    }

    // Any thread but the network thread; returns once that thread has ended.
    void Stop() {
        // Waits for a Start or Resume in progress, so that `_looping` is settled when it is read.
        // `_ending` stays true for good, which turns a later Start or Resume into nothing.
        std::lock_guard run(_runMutex);
        _ending = true;
        // Tests `_looping` and not `_ending`: after a refusal or a takeover the network thread has
        // set `_ending` itself, but it still has to be joined. A second call finds `_looping`
        // false and does nothing.
        if (_mosq != nullptr && _looping) {
            mosquitto_disconnect(_mosq);
            mosquitto_loop_stop(_mosq, false);
            _looping = false;
        }
    }

    Future<MessagingResult> Publish(const std::string& topic, const std::string& payload,
                                    const std::vector<std::pair<std::string, std::string>>& properties, bool retain) {
        mosquitto_property* list = nullptr;
        for (const auto& [name, value] : properties) {
            mosquitto_property_add_string_pair(&list, MQTT_PROP_USER_PROPERTY, name.c_str(), value.c_str());
        }
        int mid = 0;
        const int rc = mosquitto_publish_v5(_mosq, &mid, topic.c_str(), static_cast<int>(payload.size()),
                                            payload.data(), Qos, retain, list);
        // The publish call copies the properties and leaves the list to the caller, so it is freed
        // here on success and failure alike.
        mosquitto_property_free_all(&list);
        // While reconnecting the library keeps the message and sends it once the link is back.
        if (rc != MOSQ_ERR_SUCCESS && rc != MOSQ_ERR_NO_CONN) {
            const auto status = rc == MOSQ_ERR_OVERSIZE_PACKET ? MessagingStatus::TooLarge : MessagingStatus::Failed;
            return Ready(status, mosquitto_strerror(rc));
        }
        return Await(mid);
    }

    Future<MessagingResult> Join(const std::string& group) {
        {
            std::lock_guard lock(_mutex);
            // The group is entered before the broker is asked, so that messages arriving right
            // after the subscription pass InGroup. A group already entered gets Ok at once and no
            // second request.
            if (!_groups.insert(group).second) {
                return Ready({});
            }
        }
        int mid = 0;
        const auto filter = MessagingTopics::GroupFilter(_settings.appId, group);
        const int rc = mosquitto_subscribe_v5(_mosq, &mid, filter.c_str(), Qos, MQTT_SUB_OPT_NO_LOCAL, nullptr);
        if (rc == MOSQ_ERR_NO_CONN) {
            // Subscribed with the other groups once the link is back.
            Completion<MessagingResult> completion;
            std::lock_guard lock(_mutex);
            _pendingJoins.emplace(group, completion);
            return completion.GetFuture();
        }
        if (rc != MOSQ_ERR_SUCCESS) {
            std::lock_guard lock(_mutex);
            // Taken out again, or a reconnect would subscribe to it and a later Join would answer
            // Ok without asking.
            _groups.erase(group);
            return Ready(MessagingStatus::Failed, mosquitto_strerror(rc));
        }
        {
            std::lock_guard lock(_mutex);
            // Must precede Await: if the answer is already there and is a refusal, Await uses this
            // entry to find the group to forget.
            _subscribing[mid] = group;
        }
        return Await(mid);
    }

    Future<MessagingResult> Quit(const std::string& group) {
        {
            std::lock_guard lock(_mutex);
            // Removed first, so that messages still on their way are dropped by InGroup and a
            // reconnect does not subscribe again. Quitting a group that was never joined is Ok.
            if (_groups.erase(group) == 0) {
                return Ready({});
            }
            // The join was still waiting for a link; its caller gets Cancelled, since OnConnect
            // will no longer find the group.
            if (auto join = _pendingJoins.extract(group)) {
                join.mapped().SetValue(MessagingResult{MessagingStatus::Cancelled, "quit before joined"});
            }
        }
        int mid = 0;
        const auto filter = MessagingTopics::GroupFilter(_settings.appId, group);
        const int rc = mosquitto_unsubscribe_v5(_mosq, &mid, filter.c_str(), nullptr);
        if (rc != MOSQ_ERR_SUCCESS) {
            // Without a link the subscription is gone with the broker's session anyway.
            return Ready({});
        }
        return Await(mid);
    }

private:
    // Carries work from the network thread or a pool thread to the main thread. It runs only if
    // the client still exists, has a session, and that session is the one that posted it. Both
    // tests are needed: ending a session clears `session` but leaves the serial as it was. The
    // function may therefore use `shared.session` without checking it at its start.
    template <typename Function>
    void ToMain(Function function) {
        MainScheduler::Instance().Post([shared = _shared, serial = _serial, function = std::move(function)]() mutable {
            const auto state = shared.lock();
            if (state && state->session && state->serial == serial) {
                function(*state);
            }
        });
    }

    // Turns a message id into a future. If the network thread was faster, the answer lies in
    // `_early` and is returned at once; otherwise a completion is filed for Answer. One lock
    // covers the look-up and the filing, so an answer cannot slip in between them.
    Future<MessagingResult> Await(int mid) {
        std::lock_guard lock(_mutex);
        if (auto early = _early.extract(mid)) {
            ForgetFailedGroup(mid, early.mapped());
            return Ready(early.mapped());
        }
        Completion<MessagingResult> completion;
        _pending.emplace(mid, completion);
        return completion.GetFuture();
    }

    // Network thread. An answer may come before the main thread has filed its request.
    void Answer(int mid, MessagingResult result) {
        std::optional<Completion<MessagingResult>> completion;
        {
            std::lock_guard lock(_mutex);
            auto found = _pending.extract(mid);
            if (!found) {
                // The group is not forgotten here, as Join may not have noted it under this id
                // yet; Await does so when it picks the answer up.
                _early.emplace(mid, result);
                return;
            }
            ForgetFailedGroup(mid, result);
            completion = found.mapped();
        }
        // Completed after the lock is released, so that whatever this sets off may call into the
        // session again.
        completion->SetValue(std::move(result));
    }

    // The caller holds `_mutex`. Ids of publishes are not in `_subscribing`, so for them nothing
    // happens. A refused group leaves `_groups`, which lets a later Join ask the broker again.
    void ForgetFailedGroup(int mid, const MessagingResult& result) {
        auto group = _subscribing.extract(mid);
        if (group && !result.Ok()) {
            _groups.erase(group.mapped());
        }
    }

    void OnSubscribe(int mid, int reason) {
        if (reason >= 0x80) {
            Log::Warning("messaging: the broker refused a subscription: {}", mosquitto_reason_string(reason));
        }
        Answer(mid, FromReason(reason));
    }

    void OnConnect(int reason) {
        if (reason != 0) {
            // Set before disconnecting, so that OnDisconnect takes the closing link for an
            // intended end and the library does not keep retrying a refused login.
            _ending = true;
            mosquitto_disconnect(_mosq);
            const std::string description = mosquitto_reason_string(reason);
            if (!_connectedOnce) {
                ToMain([description](Shared& shared) { shared.FinishLogin({MessagingStatus::Refused, description}); });
            } else {
                Log::Warning("messaging: the broker refused to reconnect: {}", description);
                // A login that had connected but was still waiting for its marker is answered
                // Cancelled by EndSession.
                ToMain([](Shared& shared) { shared.EndSession(); });
            }
            return;
        }
        const bool first = !_connectedOnce;
        _connectedOnce = true;
        // The control topic is read without no-local: our own marker coming back orders us among
        // the sessions of this user.
        mosquitto_subscribe_v5(_mosq, nullptr, MessagingTopics::Control(_settings.appId, _userId).c_str(), Qos, 0,
                               nullptr);
        mosquitto_subscribe_v5(_mosq, nullptr, MessagingTopics::InboxFilter(_settings.appId, _userId).c_str(), Qos,
                               MQTT_SUB_OPT_NO_LOCAL, nullptr);
        {
            // Held across the library calls, so that a Join or Quit cannot change the set halfway.
            // The answers arrive on this same thread, so they cannot come before the entries below
            // are filed.
            std::lock_guard lock(_mutex);
            for (const auto& group : _groups) {
                int mid = 0;
                const auto filter = MessagingTopics::GroupFilter(_settings.appId, group);
                mosquitto_subscribe_v5(_mosq, &mid, filter.c_str(), Qos, MQTT_SUB_OPT_NO_LOCAL, nullptr);
                // Only groups whose join still waits have a caller to answer; the new message id
                // takes over that caller's completion. The others are simply renewed.
                if (auto join = _pendingJoins.extract(group)) {
                    _pending.emplace(mid, join.mapped());
                    _subscribing[mid] = group;
                }
            }
        }
        // A link that broke before our marker came back may have lost it: publish it again.
        if (first || !_markerSeen) {
            const auto control = MessagingTopics::Control(_settings.appId, _userId);
            // Retained, so that a session that is offline now still learns of this login when it
            // subscribes again. It follows the subscription to the control topic, or our own copy
            // could be missed.
            mosquitto_publish_v5(_mosq, nullptr, control.c_str(), static_cast<int>(_sessionId.size()),
                                 _sessionId.data(), Qos, true, nullptr);
        }
        // On a first link, or one before the marker was seen, Connected is set by FinishLogin once
        // the marker is back.
        if (!first && _markerSeen) {
            ToMain([](Shared& shared) { shared.SetState(ConnectionState::Connected); });
        }
    }

    void OnDisconnect(int reason) {
        if (_ending) {
            return;
        }
        Log::Info("messaging: the link to the broker broke ({}); reconnecting", mosquitto_reason_string(reason));
        {
            // A join the broker had not answered is asked again, with the other groups, on reconnecting.
            std::lock_guard lock(_mutex);
            // The new link gives the subscription a new message id, so the completion moves from
            // the old id to the group's name. Entries of publishes stay in `_pending`, because the
            // library keeps those messages and sends them again.
            for (const auto& [mid, group] : _subscribing) {
                if (auto waiting = _pending.extract(mid)) {
                    _pendingJoins.emplace(group, waiting.mapped());
                }
            }
            _subscribing.clear();
        }
        // The library's own codes for a lost link are small numbers; the broker's reasons are 0 or from 0x80.
        if (reason == 0 || reason >= 0x80) {
            ToMain([](Shared& shared) { shared.session->Resume(); });
        }
        ToMain([](Shared& shared) {
            // A break during login leaves the state at Connecting; the login goes on until its
            // marker, a refusal or the timeout.
            if (shared.state == ConnectionState::Connected) {
                shared.SetState(ConnectionState::Reconnecting);
            }
        });
    }

    // Markers name sessions. Ours coming back confirms the login; any other one after it is a
    // newer login of the same user, retained markers included, since ours was the latest when
    // it came back.
    void OnMarker(std::string_view marker) {
        // Say session A is confirmed and B logs in. B first receives A's retained marker and
        // ignores it, having not seen its own. B's marker then reaches both: it confirms B and
        // ends A.
        if (marker == _sessionId) {
            // The exchange lets only the first copy confirm the login; a redelivered or retained
            // copy after a reconnect changes nothing.
            if (!_markerSeen.exchange(true)) {
                ToMain([](Shared& shared) { shared.FinishLogin({}); });
            }
            return;
        }
        if (!_markerSeen || _ending) {
            return;
        }
        _ending = true;
        mosquitto_disconnect(_mosq);
        ToMain([](Shared& shared) {
            // Copied before EndSession, whose state change may run a handler that replaces the
            // set. The receiver is told last, when the state is already Disconnected.
            auto handler = shared.handlers.onKickedOffline;
            shared.EndSession();
            if (handler) {
                handler();
            }
        });
    }

    bool InGroup(const std::string& group) {
        std::lock_guard lock(_mutex);
        return _groups.contains(group);
    }

    // Runs on the network thread. Topic and payload belong to the library and last only for this
    // call, so whatever goes to the main thread is copied first.
    void OnMessage(const mosquitto_message& message, const mosquitto_property* properties) {
        const std::string_view topic = message.topic;
        const auto parsed = MessagingTopics::Parse(_settings.appId, topic);
        if (!parsed) {
            Log::Warning("messaging: dropped a message on a topic outside the scheme");
            return;
        }
        const auto size = static_cast<std::size_t>(std::max(0, message.payloadlen));
        const std::string_view payload(static_cast<const char*>(message.payload), message.payload ? size : 0);
        if (parsed->kind == MessagingTopics::Kind::Control) {
            if (parsed->owner == _userId && size <= 64) {
                OnMarker(payload);
            }
            return;
        }
        // Checked before anything is copied or parsed; Send applies the same limit on the way out.
        if (size > _settings.maxPayloadBytes) {
            Log::Warning("messaging: dropped a message of {} bytes from '{}' in '{}': over the limit of {}", size,
                         parsed->sender.empty() ? "system" : parsed->sender, parsed->owner, _settings.maxPayloadBytes);
            return;
        }
        if (parsed->kind == MessagingTopics::Kind::GroupSystem) {
            // A message may still be under way when Quit has already removed the group.
            if (!InGroup(parsed->owner)) {
                return;
            }
            ToMain([report = SystemReport{parsed->owner, std::string(payload)}](Shared& shared) {
                if (auto handler = shared.handlers.onSystemReport) {
                    handler(report);
                }
            });
            return;
        }
        const bool oneToOne = parsed->kind == MessagingTopics::Kind::Inbox;
        // No-local only holds back what this very connection sent, so messages of the same user
        // from another session are dropped by the sender in the topic. An inbox message must be
        // addressed to this user, a group message to a group still joined.
        if (parsed->sender == _userId || (oneToOne ? parsed->owner != _userId : !InGroup(parsed->owner))) {
            return;
        }
        auto read = ReadUserProperties(properties);
        ReceivedMessage received{
            .conversationType = oneToOne ? ConversationType::OneToOne : ConversationType::Group,
            .conversationId = oneToOne ? parsed->sender : parsed->owner,
            .senderId = parsed->sender,
            .sender = {std::move(read.name), std::move(read.icon)},
            .payload = std::string(payload),
        };
        const char* fault = nullptr;
        // A missing kind equals neither text and ends up as "no known kind".
        if (read.kind == "text") {
            received.kind = MessageKind::Text;
            if (!IsUtf8(received.payload)) {
                fault = "text that is not UTF-8";
            }
        } else if (read.kind == "custom") {
            received.kind = MessageKind::Custom;
        } else {
            fault = "no known kind";
        }
        if (read.sequence) {
            const auto& digits = *read.sequence;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), received.sequence);
            // The whole string must be a number: "12x" stops at the x and an empty one is an
            // error. Without the property the sequence keeps its default and the message is
            // delivered.
            if (error != std::errc() || end != digits.data() + digits.size()) {
                fault = "a malformed sequence number";
            }
        }
        if (fault != nullptr) {
            Log::Warning("messaging: dropped a message from '{}' in '{}': {}", received.senderId,
                         received.conversationId, fault);
            return;
        }
        ToMain([received = std::move(received)](Shared& shared) {
            if (auto handler = shared.handlers.onMessage) {
                handler(received);
            }
        });
    }

    // Weak, because Shared owns the session; a strong pointer back would keep both alive forever.
    std::weak_ptr<Shared> _shared;
    const std::uint64_t _serial;
    const MessagingSettings _settings;
    const BrokerAddress _address;
    const std::string _userId;
    const std::string _password;
    const std::string _sessionId;
    // Null until Configure succeeds, and set before Start is handed to the pool.
    mosquitto* _mosq = nullptr;

    std::mutex _runMutex;  // orders `Start` and `Stop`
    // Guarded by `_runMutex`: true while there is a network thread to join.
    bool _looping = false;
    std::atomic<bool> _ending = false;
    bool _connectedOnce = false;  // network thread only
    std::atomic<bool> _markerSeen = false;

    // Guards the five containers below.
    std::mutex _mutex;
    // The groups the user wants to be in, answered or not; OnConnect subscribes to them on each
    // new link.
    std::set<std::string> _groups;
    // Message id to group for subscriptions not answered yet, needed because the answer names only
    // the id.
    std::map<int, std::string> _subscribing;
    // Joins without a message id, by group, waiting for the next link.
    std::map<std::string, Completion<MessagingResult>> _pendingJoins;
    std::map<int, Completion<MessagingResult>> _pending;
    // Answers that came before their request was filed in `_pending`, kept for Await.
    std::map<int, MessagingResult> _early;
};

void MessagingClient::Shared::FinishLogin(MessagingResult result) {
    if (!login) {
        return;
    }
    // Moved out and reset before anything else, because EndSession calls back here while a login
    // is open. For a logout during login the path is EndSession, FinishLogin with Cancelled, then
    // EndSession again, which now finds no login and does the work.
    auto completion = std::move(*login);
    login.reset();
    loginTimer.Cancel();
    if (result.Ok()) {
        SetState(ConnectionState::Connected);
    } else {
        Log::Warning("messaging: login of '{}' failed: {}", userId, result.description);
        EndSession();
    }
    // Comes last, so that whoever waits for the login finds the state and the session already
    // settled.
    completion.SetValue(std::move(result));
}

void MessagingClient::Shared::EndSession() {
    if (login) {
        FinishLogin({MessagingStatus::Cancelled, "the session ended"});
        return;  // FinishLogin has ended it
    }
    loginTimer.Cancel();
    // Cleared before stopping, so that LoggedIn is false and posted tasks are dropped from here
    // on. Releasing the last reference then cancels the requests still waiting.
    if (auto ended = std::exchange(session, nullptr)) {
        ended->Stop();
    }
    userId.clear();
    SetState(ConnectionState::Disconnected);
}

MessagingClient::MessagingClient() : _shared(std::make_shared<Shared>()) {}

MessagingClient::~MessagingClient() {
    // The handlers go first, so that the change to Disconnected reaches nobody.
    _shared->handlers = {};
    _shared->EndSession();
}

MessagingResult MessagingClient::Initialise(MessagingSettings settings) {
    // Both checks come before anything is stored, so refused settings leave the earlier ones in
    // force.
    if (auto refused = MessagingRefusals::BadName(settings.appId, "the application id")) {
        return *refused;
    }
    const auto address = BrokerAddress::Parse(settings.brokerUrl);
    if (!address) {
        return {MessagingStatus::InvalidArgument, "the broker address is not mqtt:// or mqtts://host:port"};
    }
    _shared->address = *address;
    _shared->settings = std::move(settings);
    return {};
}

void MessagingClient::Shutdown() {
    _shared->EndSession();
    // Login answers NotInitialised from now on, until Initialise succeeds again.
    _shared->settings.reset();
}

Future<MessagingResult> MessagingClient::Login(std::string userId, std::string signature) {
    auto& shared = *_shared;
    if (!shared.settings) {
        return Ready(MessagingStatus::NotInitialised, "messaging is not initialised");
    }
    if (auto refused = MessagingRefusals::BadName(userId, "the user id")) {
        return Ready(std::move(*refused));
    }
    // Comes after the argument checks, so a login refused for its user id leaves the running
    // session alone.
    shared.EndSession();
    auto session = std::make_shared<Session>(_shared, ++shared.serial, *shared.settings, shared.address, userId,
                                             std::move(signature));
    if (auto error = session->Configure()) {
        return Ready(MessagingStatus::Failed, *error);
    }
    shared.session = session;
    shared.userId = std::move(userId);
    shared.sequence = 0;
    shared.login.emplace();
    // Taken before the state changes, since a state handler that logs out would empty `login`.
    auto future = shared.login->GetFuture();
    shared.SetState(ConnectionState::Connecting);
    // Covers what gives no answer by itself, such as a broker that stays silent or a marker that
    // never returns. The timer lives in Shared, so it holds only a weak pointer back.
    shared.loginTimer = Timer::After(shared.settings->loginTimeoutSeconds, [weak = std::weak_ptr(_shared)] {
        if (auto state = weak.lock()) {
            state->FinishLogin({MessagingStatus::Timeout, "the broker did not confirm the login in time"});
        }
    });
    // Weak, so that a login ended before the pool gets to it is not connected at all. While Start
    // runs, the locked pointer keeps the session alive.
    ThreadPool::Instance().Submit([weak = std::weak_ptr(session)] {
        if (auto running = weak.lock()) {
            running->Start();
        }
    });
    return future;
}

Future<MessagingResult> MessagingClient::Logout() {
    // Done when this returns, and Ok without a session too.
    _shared->EndSession();
    return Ready({});
}

Future<MessagingResult> MessagingClient::JoinGroup(std::string groupId) {
    if (!_shared->LoggedIn()) {
        return Ready(MessagingStatus::NotLoggedIn, "not logged in");
    }
    if (auto refused = MessagingRefusals::BadName(groupId, "the group id")) {
        return Ready(std::move(*refused));
    }
    return _shared->session->Join(groupId);
}

Future<MessagingResult> MessagingClient::QuitGroup(std::string groupId) {
    if (!_shared->LoggedIn()) {
        return Ready(MessagingStatus::NotLoggedIn, "not logged in");
    }
    return _shared->session->Quit(groupId);
}

Future<MessagingResult> MessagingClient::Send(ConversationType type, std::string conversationId, MessageKind kind,
                                              std::string payload) {
    auto& shared = *_shared;
    if (!shared.LoggedIn()) {
        return Ready(MessagingStatus::NotLoggedIn, "not logged in");
    }
    if (auto refused = MessagingRefusals::BadName(conversationId, "the conversation id")) {
        return Ready(std::move(*refused));
    }
    if (payload.size() > shared.settings->maxPayloadBytes) {
        return Ready(MessagingStatus::TooLarge,
                     fmt::format("over the limit of {} bytes", shared.settings->maxPayloadBytes));
    }
    // Custom payloads may hold any bytes. The receiving side makes the same test and drops bad
    // text, so the sender learns of it here.
    if (kind == MessageKind::Text && !IsUtf8(payload)) {
        return Ready(MessagingStatus::InvalidArgument, "text that is not UTF-8");
    }
    // User properties carry strings that the library requires to be UTF-8.
    const auto name = IsUtf8(shared.profile.name) ? shared.profile.name : std::string();
    // A malformed name or icon is sent empty instead of failing the message.
    const auto icon = IsUtf8(shared.profile.icon) ? shared.profile.icon : std::string();
    const auto& app = shared.settings->appId;
    // The sender's id is part of the topic, and receivers read it from there, not from the
    // properties.
    const auto topic = type == ConversationType::Group ? MessagingTopics::GroupUser(app, conversationId, shared.userId)
                                                       : MessagingTopics::Inbox(app, conversationId, shared.userId);
    // The sequence number is taken only after the checks above, so a message refused there leaves
    // no gap.
    return shared.session->Publish(topic, payload,
                                   {{"kind", kind == MessageKind::Text ? "text" : "custom"},
                                    {"seq", std::to_string(++shared.sequence)},
                                    {"name", name},
                                    {"icon", icon}},
                                   false);
}

Future<MessagingResult> MessagingClient::SendSystemReport(std::string groupId, std::string data) {
    auto& shared = *_shared;
    if (!shared.LoggedIn()) {
        return Ready(MessagingStatus::NotLoggedIn, "not logged in");
    }
    if (auto refused = MessagingRefusals::BadName(groupId, "the group id")) {
        return Ready(std::move(*refused));
    }
    if (data.size() > shared.settings->maxPayloadBytes) {
        return Ready(MessagingStatus::TooLarge,
                     fmt::format("over the limit of {} bytes", shared.settings->maxPayloadBytes));
    }
    // Sent without properties: the receiver tells a system report by its topic and reads neither
    // kind nor sequence.
    return shared.session->Publish(MessagingTopics::GroupSystem(shared.settings->appId, groupId), data, {}, false);
}

void MessagingClient::SetProfile(SenderProfile profile) {
    _shared->profile = std::move(profile);
}

void MessagingClient::SetHandlers(MessagingHandlers handlers) {
    _shared->handlers = std::move(handlers);
}

ConnectionState MessagingClient::State() const {
    return _shared->state;
}

const std::string& MessagingClient::UserId() const {
    // A reference to the live string, so a later login or logout changes what the caller sees
    // through it.
    return _shared->userId;
}

}  // namespace Ulvane::Platform
