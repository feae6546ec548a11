/*
 * Simulates a channel service in memory, so that several engines can join, leave and send data to
 * each other without a network. The hub's Core knows the accounts and the engines, and each engine
 * keeps its connections and options in a State. A call changes the State at once but only queues
 * the matching events; they reach the handler when that engine's Update runs. Engines affect each
 * other by queueing events in one another's State. Hub and engines refer to each other weakly, so
 * either side may go first. No sound or picture passes between engines; tests ask the hub who
 * would be publishing.
 */
#include "support/FakeChannel.h"

#include "platform/base/MainScheduler.h"
#include "platform/media/BeautyEffect.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MicrophonePath.h"
#include "platform/media/Mixer.h"
#include "platform/messaging/MessagingTopics.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace Ulvane::Testing {

using namespace Platform;

// Held strongly by its engine and weakly by the hub, the volume timer and messages waiting to be
// sent. When the engine goes, those find nothing to lock and do nothing.
struct FakeChannelEngine::State {
    struct Connection {
        ChannelConnection connection;
        std::string token;
        ClientRole role = ClientRole::Audience;
        bool publishMicrophone = true;
        bool publishPlayer = false;
        int playerId = 0;
        bool publishCamera = false;
    };
    bool videoEnabled = false;
    bool beautyLoaded = false;
    std::optional<VideoEncoderConfiguration> encoder;
    std::vector<std::string> videoCalls;
    BeautyEffect beauty;
    // Logs the call with its result and hands the result back, so a method can log and return in
    // one expression. Refused calls are logged too.
    int Record(std::string call, int result) {
        videoCalls.push_back(fmt::format("{} = {}", call, result));
        return result;
    }

    std::weak_ptr<FakeChannelHub::Core> hub;
    bool initialised = false;
    std::weak_ptr<IChannelEventHandler> handler;
    // Events carry no receiver; Update passes in the handler that is set when it runs.
    std::vector<std::function<void(IChannelEventHandler&)>> events;
    // The role for connections that join without one of their own.
    ClientRole role = ClientRole::Audience;
    // The two connections an engine can hold. Code tells them apart by the address of the slot, so
    // pass these by reference or pointer, not as copies.
    std::optional<Connection> main;
    std::optional<Connection> ex;
    ChannelConnectionState state = ChannelConnectionState::Disconnected;
    // Applies to both connections and stops the microphone and the media player, but not the
    // camera.
    bool localMute = false;
    bool muteAll = false;
    std::set<std::uint32_t> muted;
    int streams = 0;
    Mixer mixer;
    MicrophonePath microphone;
    std::vector<std::unique_ptr<MediaPlayer>> players;
    // Starts at 1 because a playerId of 0 on a connection means that no player is chosen. Numbers
    // are not reused after a player is destroyed.
    int nextPlayerId = 1;
    Timer volume;

    void Queue(std::function<void(IChannelEventHandler&)> event) { events.push_back(std::move(event)); }
    // Changes the stored state only if `main` already holds this connection. While the slot is
    // still empty, as in Join before acceptance, only the event is queued, and the caller must set
    // the state itself.
    void SetState(const ChannelConnection& connection, ChannelConnectionState next, ChannelStateReason reason) {
        if (main && main->connection == connection) {
            state = next;
        }
        // Captures by value, since the event runs after the caller's connection may be gone.
        Queue([=](IChannelEventHandler& receiver) { receiver.OnConnectionStateChanged(connection, next, reason); });
    }
    // Returns the slot rather than the connection, so that the caller can compare it with `main`
    // and reset it. `main` is tried first; null means that neither slot has this uid.
    std::optional<Connection>* Find(std::uint32_t uid) {
        for (auto* slot : {&main, &ex}) {
            if (*slot && (*slot)->connection.localUid == uid) {
                return slot;
            }
        }
        return nullptr;
    }
};

struct FakeChannelHub::Core {
    std::map<std::uint32_t, std::string> accounts;
    std::vector<std::weak_ptr<FakeChannelEngine::State>> engines;
    bool online = true;
    std::vector<std::function<void()>> held;  // data sent while offline

    // Every connection of another engine in `channel`.
    template <typename Visit>
    void ForOthers(const FakeChannelEngine::State* self, const std::string& channel, Visit visit) {
        // Gone engines stay in the list and are skipped. The caller's own engine is skipped whole,
        // so its two connections do not hear each other. Another engine with both connections in
        // the channel is visited twice, once for each.
        for (const auto& weak : engines) {
            auto engine = weak.lock();
            if (!engine || engine.get() == self) {
                continue;
            }
            for (auto* slot : {&engine->main, &engine->ex}) {
                if (*slot && (*slot)->connection.channelId == channel) {
                    visit(*engine, (*slot)->connection);
                }
            }
        }
    }
    // The pointer leads into the engine's slot: it is good only until that connection ends or its
    // engine goes.
    const FakeChannelEngine::State::Connection* FindConnection(std::uint32_t uid) {
        for (const auto& weak : engines) {
            if (auto engine = weak.lock()) {
                if (auto* slot = engine->Find(uid)) {
                    return &**slot;
                }
            }
        }
        return nullptr;
    }
    // Searches in the same order as FindConnection, so for one uid both settle on the same engine.
    // The returned pointer keeps the State alive while the caller works on it.
    std::shared_ptr<FakeChannelEngine::State> Owner(std::uint32_t uid) {
        for (const auto& weak : engines) {
            if (auto engine = weak.lock(); engine && engine->Find(uid)) {
                return engine;
            }
        }
        return nullptr;
    }
    // Tells both sides: those present hear of the newcomer, and the newcomer hears of each of
    // them. With 1 and 2 in the channel, a joining 3 queues one event for each of them and two for
    // itself.
    void Announce(FakeChannelEngine::State& self, const ChannelConnection& joined) {
        ForOthers(&self, joined.channelId, [&](FakeChannelEngine::State& other, const ChannelConnection& at) {
            other.Queue(
                [at, uid = joined.localUid](IChannelEventHandler& receiver) { receiver.OnUserJoined(at, uid); });
            self.Queue(
                [joined, uid = at.localUid](IChannelEventHandler& receiver) { receiver.OnUserJoined(joined, uid); });
        });
    }
    // Reports Quit for each departure, whether the user left, the token expired or the engine was
    // destroyed.
    void Farewell(FakeChannelEngine::State& self, const ChannelConnection& left) {
        ForOthers(&self, left.channelId, [&](FakeChannelEngine::State& other, const ChannelConnection& at) {
            other.Queue([at, uid = left.localUid](IChannelEventHandler& receiver) {
                receiver.OnUserOffline(at, uid, UserOfflineReason::Quit);
            });
        });
    }
};

FakeChannelHub::FakeChannelHub() : _core(std::make_shared<Core>()) {}
FakeChannelHub::~FakeChannelHub() = default;

// A uid has one token, and a second call replaces it. Only Join compares tokens, so connections
// already made carry on.
void FakeChannelHub::AddAccount(std::uint32_t uid, std::string token) {
    _core->accounts[uid] = std::move(token);
}

std::unique_ptr<FakeChannelEngine> FakeChannelHub::NewEngine() {
    auto state = std::make_shared<FakeChannelEngine::State>();
    state->hub = _core;
    _core->engines.push_back(state);
    return std::make_unique<FakeChannelEngine>(state);
}

void FakeChannelHub::SetOnline(bool online) {
    // Setting the same value again must not queue a second round of state events.
    if (_core->online == online) {
        return;
    }
    _core->online = online;
    // Connections keep their slots while offline; they only report Reconnecting, and later
    // Connected with a rejoin.
    for (const auto& weak : _core->engines) {
        if (auto engine = weak.lock()) {
            for (auto* slot : {&engine->main, &engine->ex}) {
                if (!*slot) {
                    continue;
                }
                const auto connection = (*slot)->connection;
                if (online) {
                    engine->SetState(connection, ChannelConnectionState::Connected, ChannelStateReason::Rejoined);
                    engine->Queue([connection](IChannelEventHandler& receiver) {
                        receiver.OnRejoinChannelSuccess(connection, 0);
                    });
                } else {
                    engine->SetState(connection, ChannelConnectionState::Reconnecting, ChannelStateReason::Interrupted);
                }
            }
        }
    }
    if (online) {
        // Runs after the loop above, so a receiver sees its rejoin before the data that was held
        // back. The list is emptied before sending.
        auto held = std::exchange(_core->held, {});
        for (auto& send : held) {
            send();
        }
    }
}

// Only a warning: the connection stays as it is, and an unknown uid does nothing.
void FakeChannelHub::WarnTokenExpiry(std::uint32_t uid) {
    if (auto engine = _core->Owner(uid)) {
        const auto& connection = **engine->Find(uid);
        engine->Queue([at = connection.connection, token = connection.token](IChannelEventHandler& receiver) {
            receiver.OnTokenPrivilegeWillExpire(at, token);
        });
    }
}

void FakeChannelHub::ExpireToken(std::uint32_t uid) {
    auto engine = _core->Owner(uid);
    if (!engine) {
        return;
    }
    auto* slot = engine->Find(uid);
    // A copy, because the slot is reset below while the events still need the connection.
    const auto connection = (*slot)->connection;
    _core->Farewell(*engine, connection);
    // Only `main` feeds ConnectionState; an expired second connection leaves it alone.
    if (slot == &engine->main) {
        engine->state = ChannelConnectionState::Failed;
    }
    slot->reset();
    engine->Queue([connection](IChannelEventHandler& receiver) {
        receiver.OnConnectionStateChanged(connection, ChannelConnectionState::Failed, ChannelStateReason::TokenExpired);
    });
    // By now the slot is empty, so the handler has to join again with a new token; RenewToken
    // would answer NotJoined for `main`.
    engine->Queue([connection](IChannelEventHandler& receiver) { receiver.OnRequestToken(connection); });
}

bool FakeChannelHub::PublishesMicrophone(std::uint32_t uid) const {
    const auto* connection = _core->FindConnection(uid);
    const auto engine = _core->Owner(uid);
    // The null check on `connection` comes first and covers `engine` as well, since both searches
    // find the same engine or none.
    return connection && _core->online && connection->role == ClientRole::Broadcaster && !engine->localMute &&
           connection->publishMicrophone;
}

bool FakeChannelHub::PublishesMediaPlayer(std::uint32_t uid) const {
    const auto* connection = _core->FindConnection(uid);
    const auto engine = _core->Owner(uid);
    // Besides the publish flag, a player must have been chosen: with publishPlayer set and
    // playerId still 0, the answer is false.
    return connection && _core->online && connection->role == ClientRole::Broadcaster && !engine->localMute &&
           connection->publishPlayer && connection->playerId != 0;
}

bool FakeChannelHub::PublishesCamera(std::uint32_t uid) const {
    const auto* connection = _core->FindConnection(uid);
    const auto engine = _core->Owner(uid);
    // The local audio mute plays no part here; the engine's video must be enabled instead.
    return connection && _core->online && connection->role == ClientRole::Broadcaster && engine->videoEnabled &&
           connection->publishCamera;
}

std::string FakeChannelHub::TokenOf(std::uint32_t uid) const {
    const auto* connection = _core->FindConnection(uid);
    return connection ? connection->token : std::string();
}

FakeChannelEngine::FakeChannelEngine(std::shared_ptr<State> state) : _state(std::move(state)) {}

FakeChannelEngine::~FakeChannelEngine() {
    // Drops the handler first, then says farewell while the slots still tell which channels to
    // notify.
    _state->handler.reset();
    if (auto hub = _state->hub.lock()) {
        for (auto* slot : {&_state->main, &_state->ex}) {
            if (*slot) {
                hub->Farewell(*_state, (*slot)->connection);
            }
        }
    }
    _state->main.reset();
    _state->ex.reset();
    for (auto& player : _state->players) {
        // The mixer was given raw pointers, so it must let go of them before the players are
        // destroyed with the State.
        _state->mixer.Remove(player.get());
    }
}

int FakeChannelEngine::Initialise(ChannelSettings settings) {
    // On a bad appId the engine stays uninitialised, and each join then answers NotInitialised.
    if (!MessagingTopics::IsValidName(settings.appId)) {
        return ChannelError::InvalidArgument;
    }
    _state->initialised = true;
    return ChannelError::Ok;
}

void FakeChannelEngine::SetEventHandler(std::weak_ptr<IChannelEventHandler> handler) {
    _state->handler = std::move(handler);
}

// Delivers what was queued, then updates the players. Without a live handler the events of this
// round are dropped, not kept.
void FakeChannelEngine::Update() {
    const std::weak_ptr<State> alive = _state;
    // Takes the whole list first: handlers may call the engine and queue more, which then waits
    // for the next Update instead of changing the list being walked.
    auto events = std::exchange(_state->events, {});
    auto handler = _state->handler;
    for (auto& event : events) {
        // A handler may destroy the engine, and its State with it; the remaining events are then
        // abandoned.
        if (alive.expired()) {
            return;
        }
        if (auto receiver = handler.lock()) {
            event(*receiver);
        }
    }
    if (auto state = alive.lock()) {
        // Walks a copy, since a player's Update may lead to players being created or destroyed.
        // The search below skips those no longer owned, comparing addresses without touching the
        // player.
        std::vector<MediaPlayer*> players;
        for (const auto& player : state->players) {
            players.push_back(player.get());
        }
        for (auto* player : players) {
            if (alive.expired()) {
                return;
            }
            if (std::any_of(state->players.begin(), state->players.end(),
                            [&](const auto& owned) { return owned.get() == player; })) {
                player->Update();
            }
        }
    }
}

namespace {

// Shared by both slots. A return of Ok means only that the request was taken: a wrong token also
// gives Ok, and the refusal arrives as a Failed event.
int Join(FakeChannelEngine::State& state, std::optional<FakeChannelEngine::State::Connection>& slot, std::string token,
         ChannelConnection connection, const ChannelMediaOptions& options) {
    auto hub = state.hub.lock();
    if (!state.initialised || !hub) {
        return ChannelError::NotInitialised;
    }
    if (!MessagingTopics::IsValidName(connection.channelId) || connection.localUid == 0) {
        return ChannelError::InvalidArgument;
    }
    if (slot) {
        return ChannelError::AlreadyJoined;
    }
    const bool isMain = &slot == &state.main;
    if (isMain) {
        state.state = ChannelConnectionState::Connecting;
    }
    // Queued directly, and the state set by hand above, because SetState would not recognise a
    // connection whose slot is still empty.
    state.Queue([connection](IChannelEventHandler& receiver) {
        receiver.OnConnectionStateChanged(connection, ChannelConnectionState::Connecting,
                                          ChannelStateReason::Connecting);
    });
    const auto account = hub->accounts.find(connection.localUid);
    if (account == hub->accounts.end() || account->second != token) {
        state.SetState(connection, ChannelConnectionState::Failed, ChannelStateReason::Refused);
        // The slot stays empty after a refusal, so `main` needs its state set here too, and
        // another join can follow.
        if (isMain) {
            state.state = ChannelConnectionState::Failed;
        }
        return ChannelError::Ok;
    }
    // Options left out take defaults: the engine's role, microphone on, player and camera off.
    slot = FakeChannelEngine::State::Connection{
        .connection = connection,
        .token = std::move(token),
        .role = options.clientRole.value_or(state.role),
        .publishMicrophone = options.publishMicrophone.value_or(true),
        .publishPlayer = options.publishMediaPlayer.value_or(false),
        .playerId = options.mediaPlayerId.value_or(0),
        .publishCamera = options.publishCameraTrack.value_or(false),
    };
    // Comes after the slot is filled, so that SetState also updates the stored state for `main`.
    // The joiner's events then run Connecting, Connected, join success, and one for each user
    // already there.
    state.SetState(connection, ChannelConnectionState::Connected, ChannelStateReason::JoinSuccess);
    state.Queue([connection](IChannelEventHandler& receiver) { receiver.OnJoinChannelSuccess(connection, 0); });
    hub->Announce(state, connection);
    return ChannelError::Ok;
}

int Leave(FakeChannelEngine::State& state, std::optional<FakeChannelEngine::State::Connection>& slot) {
    if (!slot) {
        return ChannelError::NotJoined;
    }
    // Copied before the reset, which destroys the original that Farewell and both events need.
    const auto connection = slot->connection;
    if (auto hub = state.hub.lock()) {
        hub->Farewell(state, connection);
    }
    if (&slot == &state.main) {
        state.state = ChannelConnectionState::Disconnected;
    }
    slot.reset();
    state.Queue([connection](IChannelEventHandler& receiver) {
        receiver.OnConnectionStateChanged(connection, ChannelConnectionState::Disconnected, ChannelStateReason::Left);
    });
    state.Queue([connection](IChannelEventHandler& receiver) { receiver.OnLeaveChannel(connection); });
    return ChannelError::Ok;
}

// Changes only the options that carry a value: one with just clientRole set leaves the publish
// flags and the player as they were. Null stands for a connection that was not found.
int Apply(FakeChannelEngine::State::Connection* connection, const ChannelMediaOptions& options) {
    if (connection == nullptr) {
        return ChannelError::NotJoined;
    }
    connection->role = options.clientRole.value_or(connection->role);
    connection->publishMicrophone = options.publishMicrophone.value_or(connection->publishMicrophone);
    connection->publishPlayer = options.publishMediaPlayer.value_or(connection->publishPlayer);
    connection->playerId = options.mediaPlayerId.value_or(connection->playerId);
    connection->publishCamera = options.publishCameraTrack.value_or(connection->publishCamera);
    return ChannelError::Ok;
}

}  // namespace

int FakeChannelEngine::JoinChannel(std::string token, std::string channelId, std::uint32_t uid,
                                   ChannelMediaOptions options) {
    return Join(*_state, _state->main, std::move(token), {std::move(channelId), uid}, options);
}

int FakeChannelEngine::LeaveChannel() {
    // The second connection ends along with the main one. Its result is ignored, so the caller
    // learns only whether `main` was joined.
    Leave(*_state, _state->ex);
    return Leave(*_state, _state->main);
}

int FakeChannelEngine::JoinChannelEx(std::string token, ChannelConnection connection, ChannelMediaOptions options) {
    // Find goes by uid and tries `main` first, so a second connection with the same uid would be
    // hidden behind it.
    if (_state->main && _state->main->connection.localUid == connection.localUid) {
        return ChannelError::InvalidArgument;
    }
    return Join(*_state, _state->ex, std::move(token), std::move(connection), options);
}

int FakeChannelEngine::LeaveChannelEx(const ChannelConnection& connection) {
    // Both channel and uid must match; the main connection cannot be left this way.
    if (!_state->ex || _state->ex->connection != connection) {
        return ChannelError::NotJoined;
    }
    return Leave(*_state, _state->ex);
}

int FakeChannelEngine::SetClientRole(ClientRole role) {
    _state->role = role;
    // The second connection keeps its own role, which UpdateChannelMediaOptionsEx can change.
    if (_state->main) {
        _state->main->role = role;
    }
    return ChannelError::Ok;
}

int FakeChannelEngine::UpdateChannelMediaOptions(const ChannelMediaOptions& options) {
    // The role is kept even when nothing is joined and the call answers NotJoined; a later join
    // without a role then uses it.
    if (options.clientRole) {
        _state->role = *options.clientRole;
    }
    return Apply(_state->main ? &*_state->main : nullptr, options);
}

int FakeChannelEngine::UpdateChannelMediaOptionsEx(const ChannelMediaOptions& options,
                                                   const ChannelConnection& connection) {
    auto* slot = _state->Find(connection.localUid);
    // Find matches the uid alone, so the channel is checked here: the right uid with another
    // channel gives NotJoined.
    return Apply(slot != nullptr && (*slot)->connection == connection ? &**slot : nullptr, options);
}

int FakeChannelEngine::RenewToken(std::string token) {
    if (!_state->main) {
        return ChannelError::NotJoined;
    }
    // Replaces the token of `main` without comparing it with the account; TokenOf shows the new
    // one.
    _state->main->token = std::move(token);
    return ChannelError::Ok;
}

int FakeChannelEngine::MuteRemoteAudioStream(std::uint32_t uid, bool mute) {
    if (mute) {
        _state->muted.insert(uid);
    } else {
        _state->muted.erase(uid);
    }
    return ChannelError::Ok;
}

int FakeChannelEngine::MuteAllRemoteAudioStreams(bool mute) {
    _state->muteAll = mute;
    // Unmuting all also forgets the single mutes: after muting 7, muting all and unmuting all, 7
    // is no longer muted. Muting all leaves the single entries in place.
    if (!mute) {
        _state->muted.clear();
    }
    return ChannelError::Ok;
}

int FakeChannelEngine::MuteLocalAudioStream(bool mute) {
    _state->localMute = mute;
    return ChannelError::Ok;
}

bool FakeChannelEngine::IsRemoteMuted(std::uint32_t uid) const {
    return _state->muteAll || _state->muted.contains(uid);
}

int FakeChannelEngine::CreateDataStream(int* streamId, bool, bool) {
    if (streamId == nullptr) {
        return ChannelError::InvalidArgument;
    }
    // Ids run from 1 to 5 and are not given back, so a sixth call fails and leaves *streamId
    // untouched.
    if (_state->streams >= 5) {
        return ChannelError::TooManyStreams;
    }
    *streamId = ++_state->streams;
    return ChannelError::Ok;
}

int FakeChannelEngine::SendStreamMessage(int streamId, std::span<const std::uint8_t> data) {
    // The count doubles as the range check: after two streams, 1 and 2 are valid and 3 is not.
    if (streamId <= 0 || streamId > _state->streams) {
        return ChannelError::InvalidArgument;
    }
    // 1024 bytes still pass; 1025 do not.
    if (data.size() > 1024) {
        return ChannelError::TooLarge;
    }
    auto hub = _state->hub.lock();
    if (!_state->main || !hub) {
        return ChannelError::NotJoined;
    }
    // Taken when the call is made, so data held while offline keeps its original time.
    const auto sentTs = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    // Owns a copy of the bytes, since the span may not outlive the call. The weak pointers let a
    // held message lapse if its sender is gone, and keep the hub from owning itself through its
    // own list.
    auto deliver = [weakHub = std::weak_ptr(hub), self = std::weak_ptr(_state), from = _state->main->connection,
                    bytes = std::vector<std::uint8_t>(data.begin(), data.end()), streamId, sentTs] {
        auto core = weakHub.lock();
        auto sender = self.lock();
        if (!core || !sender) {
            return;
        }
        // Receivers are looked up at delivery, so held data goes to whoever is in the channel once
        // the hub is online again.
        core->ForOthers(sender.get(), from.channelId, [&](State& other, const ChannelConnection& at) {
            other.Queue([=](IChannelEventHandler& receiver) {
                receiver.OnStreamMessage(at, from.localUid, streamId, bytes, sentTs);
            });
        });
    };
    if (hub->online) {
        deliver();
    } else {
        hub->held.push_back(std::move(deliver));
    }
    return ChannelError::Ok;
}

int FakeChannelEngine::EnableAudioVolumeIndication(int intervalMs, int, bool) {
    // Cancels first, so a new interval replaces the old timer; zero or less only stops the
    // reports. An interval of 200 gives one every 0.2 seconds.
    _state->volume.Cancel();
    if (intervalMs > 0) {
        // Nobody is heard in the fake: every report is empty.
        _state->volume = Timer::Every(intervalMs / 1000.0, [state = std::weak_ptr(_state)] {
            if (auto owner = state.lock()) {
                owner->Queue([](IChannelEventHandler& receiver) { receiver.OnAudioVolumeIndication({}, 0); });
            }
        });
    }
    return ChannelError::Ok;
}

// The engine owns the player; the caller's pointer is good until DestroyMediaPlayer or the end of
// the engine.
MediaPlayer* FakeChannelEngine::CreateMediaPlayer() {
    auto player = std::make_unique<MediaPlayer>(_state->nextPlayerId++);
    auto* raw = player.get();
    _state->mixer.Add(raw);
    _state->players.push_back(std::move(player));
    return raw;
}

void FakeChannelEngine::DestroyMediaPlayer(MediaPlayer* player) {
    auto& players = _state->players;
    const auto found =
        std::find_if(players.begin(), players.end(), [&](const auto& owned) { return owned.get() == player; });
    // A null pointer or a player this engine does not own is ignored. The mixer lets go before the
    // erase destroys the player.
    if (found != players.end()) {
        _state->mixer.Remove(player);
        players.erase(found);
    }
}

MicrophonePath& FakeChannelEngine::Microphone() {
    return _state->microphone;
}

Mixer& FakeChannelEngine::Output() {
    return _state->mixer;
}

ChannelConnectionState FakeChannelEngine::ConnectionState() const {
    return _state->state;
}

// Empty because no audio arrives from other engines here.
std::vector<RemoteAudioStats> FakeChannelEngine::RemoteAudio() const {
    return {};
}

int FakeChannelEngine::EnableVideo() {
    // PublishesCamera depends on this flag as well as on the connection's own option.
    _state->videoEnabled = true;
    return _state->Record("EnableVideo", ChannelError::Ok);
}

int FakeChannelEngine::DisableVideo() {
    _state->videoEnabled = false;
    return _state->Record("DisableVideo", ChannelError::Ok);
}

// The preview calls leave only a log entry and change no other state.
int FakeChannelEngine::StartPreview() {
    return _state->Record("StartPreview", ChannelError::Ok);
}

int FakeChannelEngine::StopPreview() {
    return _state->Record("StopPreview", ChannelError::Ok);
}

int FakeChannelEngine::SetVideoEncoderConfiguration(const VideoEncoderConfiguration& config) {
    _state->encoder = config;
    // Logs size, frame rate and bitrate in one entry, such as "SetVideoEncoderConfiguration
    // 640x360@15 400" followed by the result.
    return _state->Record(fmt::format("SetVideoEncoderConfiguration {}x{}@{} {}", config.width, config.height,
                                      config.frameRate, config.bitrate),
                          ChannelError::Ok);
}

int FakeChannelEngine::LoadExtensionProvider(std::string_view path) {
    const bool known = path == "FaceBeautyExtension";
    // Once loaded it stays loaded: a later call with an unknown path fails but does not undo it.
    _state->beautyLoaded = _state->beautyLoaded || known;
    return _state->Record(fmt::format("LoadExtensionProvider {}", path),
                          known ? ChannelError::Ok : ChannelError::InvalidArgument);
}

int FakeChannelEngine::EnableExtension(std::string_view provider, std::string_view extension, bool enable) {
    // Names are checked before loading, so a wrong name gives InvalidArgument even when nothing is
    // loaded. The `enable` value is logged but not stored.
    const int result = provider != "FaceBeauty" || extension != "BeautyEffect" ? ChannelError::InvalidArgument
                       : !_state->beautyLoaded                                 ? ChannelError::NotInitialised
                                                                               : ChannelError::Ok;
    return _state->Record(fmt::format("EnableExtension {} {} {}", provider, extension, enable), result);
}

int FakeChannelEngine::SetExtensionProperty(std::string_view provider, std::string_view extension, std::string_view key,
                                            std::string_view value) {
    // Only a correct name with the provider loaded reaches the effect, whose own result is then
    // logged and returned.
    const int result = provider != "FaceBeauty" || extension != "BeautyEffect" ? ChannelError::InvalidArgument
                       : !_state->beautyLoaded                                 ? ChannelError::NotInitialised
                                                                               : _state->beauty.SetProperty(key, value);
    return _state->Record(fmt::format("SetExtensionProperty {} {}", key, value), result);
}

std::shared_ptr<const VideoFrame> FakeChannelEngine::LatestVideoFrame(std::uint32_t /*uid*/) const {
    return nullptr;
}

std::vector<RemoteVideoStats> FakeChannelEngine::RemoteVideo() const {
    return {};
}

// A reference to the live log: later calls add to it, and it ends with the engine.
const std::vector<std::string>& FakeChannelEngine::VideoCalls() const {
    return _state->videoCalls;
}

// Empty until a configuration has been set; after that it holds the latest one.
const std::optional<VideoEncoderConfiguration>& FakeChannelEngine::EncoderConfiguration() const {
    return _state->encoder;
}

bool FakeChannelEngine::VideoEnabled() const {
    return _state->videoEnabled;
}

}  // namespace Ulvane::Testing
