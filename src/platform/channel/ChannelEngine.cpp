/*
 * Joins up to two channels over MQTT and carries sound, pictures, data messages and presence
 * between their users. The main thread calls the engine, SendLoop encodes sound, VideoLoop encodes
 * the camera, and each connection has a network thread that receives. Network callbacks change
 * per-user state under the link's mutex and queue closures for the handler, which Update runs on
 * the main thread. Shared holds what crosses threads, Impl what belongs to the main thread.
 * Initialise must succeed before a join; Impl's destructor stops the device, then the links, then
 * the two loops.
 */
#include "platform/channel/ChannelEngine.h"

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "platform/base/ThreadPool.h"
#include "platform/channel/ChannelPackets.h"
#include "platform/channel/ChannelTopics.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioFormat.h"
#include "platform/media/BeautyEffect.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MicrophonePath.h"
#include "platform/media/Mixer.h"
#include "platform/media/OpusFrameEncoder.h"
#include "platform/media/VideoCamera.h"
#include "platform/media/VideoDecoder.h"
#include "platform/media/VideoEncoder.h"
#include "platform/media/VideoFrame.h"
#include "platform/media/VoiceSource.h"
#include "platform/media/VolumeIndicator.h"
#include "platform/messaging/BrokerAddress.h"
#include "platform/messaging/MessagingTopics.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>

namespace Ulvane::Platform {
namespace {

constexpr int KeepAliveSeconds = 10;
constexpr int Frame = AudioFormat::FrameSamples;
// Published media-player sound beyond this is old; the sender skips it.
constexpr int MaxPlayerBacklogFrames = 3 * Frame;
constexpr int MaxStreams = 5;
// The one video extension the engine carries, under the names its callers load it by.
constexpr std::string_view BeautyLibrary = "FaceBeautyExtension";
constexpr std::string_view BeautyProvider = "FaceBeauty";
constexpr std::string_view BeautyExtension = "BeautyEffect";

void InitialiseLibrary() {
    // The library's global set-up must come before its other calls; the flag makes it run once,
    // however many connections are configured.
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

std::uint64_t NowMicros() {
    // Wall-clock time, unlike the steady clock that paces the loops, because the stamp leaves this
    // process inside packets.
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

// Drops are logged, but a flood of them must not flood the log.
bool WorthLogging(std::uint64_t count) {
    // Counts 1 to 10 are logged, then 100, 200, 300 and so on.
    return count <= 10 || count % 100 == 0;
}

std::string SessionSuffix() {
    std::random_device device;
    // Eight hex digits for the client id: a broker ends an existing session when the same id
    // connects again, so two sessions of one user need different ids.
    return fmt::format("{:08x}", device());
}

}  // namespace

// A data message that waits for its sender's sound.
struct PendingData {
    ChannelPackets::Data header;
    std::vector<std::uint8_t> bytes;
    double heldSince = -1;  // main clock, set when first looked at
};

// What a link knows of one other user. `heard` feeds the silence check in Heartbeat, and
// `nextNumber` is the data number expected next, empty until the first message. `gone` marks a
// user who said goodbye but whose entry the main thread has not removed yet. The mixer holds a
// plain pointer to `voice`, so the voice must leave the mixer before it is freed.
struct RemoteUser {
    std::unique_ptr<VoiceSource> voice;
    bool inMixer = false;
    bool gone = false;
    std::uint64_t heard = 0;  // packets of any kind
    std::uint64_t received = 0;
    std::uint64_t dropped = 0;
    std::optional<std::uint32_t> nextNumber;
    std::deque<PendingData> pending;
    // Main thread.
    std::uint64_t lastHeard = 0;
    int missed = 0;
    // Pictures: decoded on the network thread outside the lock, so that the main thread's
    // reads never wait for a decode; the state below is under the lock.
    std::shared_ptr<VideoDecoder> video;
    // True until a key picture has been decoded; other pictures are skipped meanwhile.
    bool needKey = true;
    std::shared_ptr<const VideoFrame> picture;
    // Decoded pictures, reused once nobody holds them but this list: no picture allocates.
    std::vector<std::shared_ptr<VideoFrame>> frames;
    std::uint64_t videoReceived = 0;
    std::uint64_t videoDecoded = 0;
    std::uint64_t videoDropped = 0;
};

// The encoded size: even sides, turned as a fixed orientation asks.
std::pair<int, int> EncodedSize(const VideoEncoderConfiguration& config) {
    // Clearing the lowest bit rounds down to an even number: 641 by 361 becomes 640 by 360, and
    // FixedPortrait then turns that into 360 by 640. A square picture, or one that already lies
    // the wanted way, is not turned.
    int width = config.width & ~1;
    int height = config.height & ~1;
    if ((config.orientationMode == OrientationMode::FixedPortrait && width > height) ||
        (config.orientationMode == OrientationMode::FixedLandscape && height > width)) {
        std::swap(width, height);
    }
    return {width, height};
}

// Everything the network threads, the sender thread and the main thread share. The device's
// thread touches only the mixer, the microphone and the sources in them.
struct ChannelEngine::Shared {
    // Settings and address are written in Initialise before the loops start and only read
    // afterwards, which is why no mutex covers them.
    ChannelSettings settings;
    BrokerAddress address;
    Mixer mixer;
    MicrophonePath microphone;

    // Lock order: a Link's mutex may be held when mixerMutex, muteMutex or eventsMutex is taken,
    // as the network callbacks do. Code that holds one of those three must therefore not take a
    // link's mutex.
    std::mutex mixerMutex;  // Mixer::Add and Remove
    std::mutex muteMutex;
    std::set<std::uint32_t> mutedUsers;
    bool muteAll = false;
    std::atomic<bool> localMute = false;

    std::mutex eventsMutex;
    // Closures wait here until Update runs them. They get the Impl as an argument, so code on
    // other threads need not hold a pointer to it.
    std::vector<std::function<void(Impl&)>> events;

    // The sender's view: connections and published players.
    std::mutex linksMutex;
    // Links own Shared and Shared lists the links. EndLink breaks this cycle by erasing the entry;
    // without that neither side would be freed.
    std::vector<std::shared_ptr<Link>> links;
    // Plain pointers to players owned by Impl. DestroyMediaPlayer erases the entry under
    // linksMutex before it frees the player, so SendLoop can use the pointers while it holds that
    // mutex.
    std::map<int, MediaPlayer*> players;
    std::atomic<std::uint64_t> frames = 0;  // the sound timeline, in 20 ms frames
    std::atomic<bool> sending = false;
    std::thread sender;

    // The camera's thread and what it shares with the main thread.
    std::string cameraFile;
    std::mutex videoMutex;  // the configuration and the local picture
    VideoEncoderConfiguration videoConfig;
    std::shared_ptr<const VideoFrame> localPicture;
    std::atomic<bool> videoEnabled = false;
    std::atomic<bool> preview = false;
    // Also set when the encoder is reopened and when an encode fails. VideoLoop consumes it with
    // the next picture it encodes, so several requests in between yield one key frame.
    std::atomic<bool> keyWanted = true;  // a new receiver waits for a key frame
    std::atomic<bool> beautyEnabled = false;
    BeautyEffect beauty;
    std::atomic<bool> videoRunning = false;
    std::thread videoThread;

    void Queue(std::function<void(Impl&)> event) {
        std::lock_guard lock(eventsMutex);
        events.push_back(std::move(event));
    }
    bool IsMuted(std::uint32_t uid) {
        std::lock_guard lock(muteMutex);
        return muteAll || mutedUsers.contains(uid);
    }
    void AddToMixer(VoiceSource* voice, std::uint32_t uid, RemoteUser& user) {
        std::lock_guard lock(mixerMutex);
        // The result is kept because the mixer can be full; RemoveFromMixer then has nothing to
        // take out.
        user.inMixer = mixer.Add(voice, uid);
        if (!user.inMixer) {
            Log::Warning("channel: no room in the mixer for user {}", uid);
        }
    }
    void RemoveFromMixer(RemoteUser& user) {
        if (user.inMixer) {
            std::lock_guard lock(mixerMutex);
            mixer.Remove(user.voice.get());
            user.inMixer = false;
        }
    }
    void SendLoop();
    void VideoLoop();
};

// One connection: a broker session of its own with its own network thread.
struct ChannelEngine::Link {
    // Options left empty get their defaults here: an audience member who receives sound and
    // pictures, and whose microphone, but not camera or player, is published once the role allows
    // it. `joinStart` is set at construction too, so the first elapsed time covers configuring,
    // waiting for the pool and connecting.
    Link(std::shared_ptr<Shared> shared, ChannelConnection connection, std::string token, ChannelMediaOptions options)
        : shared(std::move(shared)), connection(std::move(connection)), token(std::move(token)) {
        role = options.clientRole.value_or(ClientRole::Audience);
        publishMicrophone = options.publishMicrophone.value_or(true);
        publishPlayer = options.publishMediaPlayer.value_or(false);
        playerId = options.mediaPlayerId.value_or(0);
        subscribeAudio = options.autoSubscribeAudio.value_or(true);
        publishCamera = options.publishCameraTrack.value_or(false);
        subscribeVideo = options.autoSubscribeVideo.value_or(true);
    }

    ~Link() {
        // By now Stop has joined the network thread, or Configure failed before there was one, so
        // no callback can still run on this object.
        if (mosq != nullptr) {
            mosquitto_destroy(mosq);
        }
    }

    std::string Topic(ChannelTopics::Kind kind) const {
        return ChannelTopics::Topic(shared->settings.appId, connection.channelId, connection.localUid, kind);
    }
    std::string KindFilter(const char* kind) const {
        // `+` is MQTT's single-level wildcard, so one filter covers this kind of message from
        // every user of the channel.
        return fmt::format("ulvane/{}/channel/{}/user/+/{}", shared->settings.appId, connection.channelId, kind);
    }

    // Main thread: makes the library's client; nothing touches the network yet.
    bool Configure() {
        InitialiseLibrary();
        const auto user = ChannelTopics::BrokerUser(connection.localUid);
        const auto clientId = fmt::format("{}-{}", user, SessionSuffix());
        // `this` comes back as the `self` argument of the callbacks below, so the Link must
        // outlive its network thread. `true` asks for a clean session, which is why OnConnect
        // subscribes anew after each reconnection.
        mosq = mosquitto_new(clientId.c_str(), true, this);
        if (mosq == nullptr) {
            return false;
        }
        const auto& settings = shared->settings;
        // The version must be chosen before connecting: the no-local subscriptions and the reason
        // codes used in this class belong to MQTT 5.
        mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
        mosquitto_int_option(mosq, MOSQ_OPT_TCP_NODELAY, 1);
        mosquitto_username_pw_set(mosq, user.c_str(), token.c_str());
        // Both delays are raised to at least one second, and `true` makes the wait grow
        // exponentially from try to try up to the maximum.
        mosquitto_reconnect_delay_set(mosq, static_cast<unsigned>(std::max(1, settings.reconnectMinSeconds)),
                                      static_cast<unsigned>(std::max(1, settings.reconnectMaxSeconds)), true);
        // Others learn at once of a connection that vanished; a leave says so itself.
        const auto gone = ChannelPackets::WritePresence({.here = false, .role = role.load()});
        const auto presence = Topic(ChannelTopics::Kind::Presence);
        // The broker publishes this will when the connection ends without an orderly disconnect.
        // It has to be set before connecting, and it is not retained, so users who subscribe later
        // do not get it.
        mosquitto_will_set(mosq, presence.c_str(), static_cast<int>(gone.size()), gone.data(), 0, false);
        if (shared->address.tls) {
            // Without a CA file the system's certificates are used. Mode 1 requires the broker's
            // certificate to verify, and the `false` further down keeps the host name check on.
            if (!settings.caFile.empty()) {
                if (mosquitto_tls_set(mosq, settings.caFile.c_str(), nullptr, nullptr, nullptr, nullptr) !=
                    MOSQ_ERR_SUCCESS) {
                    return false;
                }
            } else {
                mosquitto_int_option(mosq, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
            }
            mosquitto_tls_opts_set(mosq, 1, nullptr, nullptr);
            mosquitto_tls_insecure_set(mosq, false);
        }
        mosquitto_connect_v5_callback_set(mosq, [](mosquitto*, void* self, int reason, int, const mosquitto_property*) {
            static_cast<Link*>(self)->OnConnect(reason);
        });
        mosquitto_disconnect_v5_callback_set(mosq, [](mosquitto*, void* self, int reason, const mosquitto_property*) {
            static_cast<Link*>(self)->OnDisconnect(reason);
        });
        mosquitto_message_v5_callback_set(
            mosq, [](mosquitto*, void* self, const mosquitto_message* message, const mosquitto_property*) {
                static_cast<Link*>(self)->OnMessage(*message);
            });
        return true;
    }

    // A pool thread: name look-up and connecting may block.
    void Start();
    // Main thread: after the broker closed the link itself.
    void Resume() {
        std::lock_guard run(runMutex);
        // After Stop, or when Start never got a network thread going, there is nothing to restart.
        // `looping` takes the outcome, so that a later Stop knows whether it has a thread to join.
        if (ending || !looping) {
            return;
        }
        looping = RestartNetworkLoop(mosq);
    }

    // Main thread: says goodbye and returns once the network thread has ended.
    void Stop(bool sayGoodbye) {
        // Waits for a Start in progress; a Start that comes later sees `ending` and does nothing.
        // The mutex stays held while the network thread is joined below, so the callbacks on that
        // thread must not take runMutex.
        std::lock_guard run(runMutex);
        const bool wasEnding = ending.exchange(true);
        if (looping) {
            // An orderly disconnect makes the broker discard the will, so the goodbye has to be
            // published explicitly. A refused link already has `ending` set and skips it.
            if (sayGoodbye && !wasEnding && connected) {
                const auto gone = ChannelPackets::WritePresence({.here = false, .role = role.load()});
                const auto topic = Topic(ChannelTopics::Kind::Presence);
                mosquitto_publish_v5(mosq, nullptr, topic.c_str(), static_cast<int>(gone.size()), gone.data(), 0, false,
                                     nullptr);
            }
            // The disconnect comes first: loop_stop without force waits for the network thread,
            // which ends once the client has been told to disconnect.
            mosquitto_disconnect(mosq);
            mosquitto_loop_stop(mosq, false);
            looping = false;
        }
        connected = false;
    }

    void Publish(ChannelTopics::Kind kind, std::span<const std::uint8_t> payload, int qos) {
        const auto topic = Topic(kind);
        mosquitto_publish_v5(mosq, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), qos, false,
                             nullptr);
    }

    void SubscribeAudio(bool on) {
        // No-local keeps the broker from sending this client's own frames back. OnConnect calls
        // this for a new session, and ApplyOptions when the option changes during one.
        const auto filter = KindFilter("audio");
        if (on) {
            mosquitto_subscribe_v5(mosq, nullptr, filter.c_str(), 0, MQTT_SUB_OPT_NO_LOCAL, nullptr);
        } else {
            mosquitto_unsubscribe_v5(mosq, nullptr, filter.c_str(), nullptr);
        }
    }

    void SubscribeVideo(bool on) {
        const auto filter = KindFilter("video");
        if (on) {
            mosquitto_subscribe_v5(mosq, nullptr, filter.c_str(), 0, MQTT_SUB_OPT_NO_LOCAL, nullptr);
        } else {
            mosquitto_unsubscribe_v5(mosq, nullptr, filter.c_str(), nullptr);
        }
    }

    // Guests sit as broadcasters too: only a connection told to publish the camera does.
    bool PublishesCamera() const { return connected && role == ClientRole::Broadcaster && publishCamera; }

    bool Publishes() const {
        // Player id 0 means that no player is chosen, as ids start at 1. SendStreamMessage asks
        // this too, to decide whether a message can be tied to a sound frame.
        return connected && role == ClientRole::Broadcaster && !shared->localMute &&
               (publishMicrophone || (publishPlayer && playerId != 0));
    }

    // Network thread.
    void OnConnect(int reason);
    void OnDisconnect(int reason);
    void OnMessage(const mosquitto_message& message);
    void OnAudio(std::uint32_t uid, RemoteUser& user, std::span<const std::uint8_t> payload);
    void OnData(std::uint32_t uid, RemoteUser& user, std::span<const std::uint8_t> payload);
    // A picture to decode once the lock is let go.
    struct VideoJob {
        // `decoder` and `frame` are strong references, so both survive if the main thread removes
        // the user during the decode. `picture` is a view into the library's message and ends with
        // the network callback, so a job must be finished within that callback.
        std::shared_ptr<VideoDecoder> decoder;
        std::shared_ptr<VideoFrame> frame;
        std::span<const std::uint8_t> picture;
        std::uint64_t captureUs = 0;
    };
    std::optional<VideoJob> OnVideo(std::uint32_t uid, RemoteUser& user, std::span<const std::uint8_t> payload);
    void FinishVideo(std::uint32_t uid, const VideoJob& job);
    void LogDrop(std::uint32_t uid, RemoteUser& user, const char* what, const char* why) {
        // Sound, data and presence drops share this count; pictures have `videoDropped`.
        ++user.dropped;
        if (WorthLogging(user.dropped)) {
            Log::Warning("channel: dropped {} from user {} in '{}': {} ({} so far)", what, uid, connection.channelId,
                         why, user.dropped);
        }
    }

    std::shared_ptr<Shared> shared;
    const ChannelConnection connection;
    std::string token;
    // Set by Join right after construction. Queued events capture this instead of a strong
    // pointer, so an event left in the queue does not keep an ended link alive.
    std::weak_ptr<Link> self;
    mosquitto* mosq = nullptr;

    std::atomic<ClientRole> role;
    std::atomic<bool> publishMicrophone;
    std::atomic<bool> publishPlayer;
    std::atomic<int> playerId;
    std::atomic<bool> subscribeAudio;
    std::atomic<bool> publishCamera;
    std::atomic<bool> subscribeVideo;

    std::mutex runMutex;  // orders Start and Stop
    // Under runMutex: whether there is a network thread to join.
    bool looping = false;
    // Set by Stop or by a refusal. It silences OnDisconnect and keeps Start and Resume from
    // bringing the link back.
    std::atomic<bool> ending = false;
    std::atomic<bool> connected = false;
    bool connectedOnce = false;  // network thread
    std::uint64_t strayTopics = 0;
    std::chrono::steady_clock::time_point joinStart = std::chrono::steady_clock::now();
    std::unique_ptr<OpusFrameEncoder> encoder;  // sender thread

    std::mutex mutex;  // the remote users
    std::map<std::uint32_t, RemoteUser> remotes;
};

struct ChannelEngine::Impl {
    explicit Impl(std::unique_ptr<AudioDevice> audioDevice)
        : shared(std::make_shared<Shared>()), device(std::move(audioDevice)) {}

    ~Impl() {
        // The device goes first: it renders the sources that the rest frees.
        if (device) {
            device->Stop();
        }
        volume.Stop();
        for (auto* link : {&main, &ex}) {
            if (*link) {
                EndLink(*link, true);
            }
        }
        // The two loops hold plain references to Shared, so they must have ended before Impl's
        // members go. The players are freed last, since SendLoop reads them until it is joined.
        shared->sending = false;
        if (shared->sender.joinable()) {
            shared->sender.join();
        }
        shared->videoRunning = false;
        if (shared->videoThread.joinable()) {
            shared->videoThread.join();
        }
        players.clear();
    }

    // Compares addresses, so an event from a link that was left is ignored even if the same
    // channel and uid have been joined again since.
    bool IsCurrent(const std::shared_ptr<Link>& link) const { return link && (link == main || link == ex); }

    template <typename Call>
    void Emit(Call call) {
        // The lock gives a strong reference for the length of the call, so a handler whose other
        // owners let go during the call stays valid until it returns. Without a handler the event
        // is lost.
        if (auto receiver = handler.lock()) {
            call(*receiver);
        }
    }

    void SetState(const std::shared_ptr<Link>& link, ChannelConnectionState next, ChannelStateReason reason) {
        // ConnectionState reports the main link; a change of the second link is told to the
        // handler alone.
        if (link == main) {
            state = next;
        }
        const auto connection = link->connection;
        Emit([&](IChannelEventHandler& receiver) { receiver.OnConnectionStateChanged(connection, next, reason); });
    }

    // The link stays in its slot after a failure, so the caller has to leave before joining again;
    // until then Join answers AlreadyJoined.
    void OnFailed(const std::weak_ptr<Link>& weak, ChannelStateReason reason) {
        auto link = weak.lock();
        if (!IsCurrent(link)) {
            return;
        }
        SetState(link, ChannelConnectionState::Failed, reason);
    }

    std::shared_ptr<Link>* Find(const ChannelConnection& connection) {
        for (auto* link : {&main, &ex}) {
            if (*link && (*link)->connection == connection) {
                return link;
            }
        }
        return nullptr;
    }

    // Ends a connection: its session, its remote users' sound, its timers.
    void EndLink(std::shared_ptr<Link>& slot, bool sayGoodbye) {
        // The slot is emptied first, so IsCurrent is false for events this link still has in the
        // queue. Once Stop has joined the network thread nothing adds remote users any more, and
        // their voices can be taken out of the mixer before `remotes` frees them.
        auto link = std::exchange(slot, nullptr);
        link->Stop(sayGoodbye);
        {
            std::lock_guard lock(shared->linksMutex);
            // SendLoop or VideoLoop may still hold a copy of the pointer; the link is then freed
            // when that copy goes.
            std::erase(shared->links, link);
        }
        std::map<std::uint32_t, RemoteUser> remotes;
        {
            std::lock_guard lock(link->mutex);
            remotes.swap(link->remotes);
        }
        for (auto& [uid, user] : remotes) {
            shared->RemoveFromMixer(user);
        }
        // The key is an address, so the entry must go while `link` still keeps that address in
        // use. When the expiry timer calls this, it destroys the very timer that is firing, which
        // works because RunPending calls a copy of the callback.
        tokenTimers.erase(link.get());
    }

    void RemoveRemote(const std::shared_ptr<Link>& link, std::uint32_t uid, UserOfflineReason reason) {
        std::optional<RemoteUser> user;
        {
            std::lock_guard lock(link->mutex);
            // Extracting under the lock and destroying after it keeps the network thread from
            // waiting for the teardown of voice and decoder. It also makes a second removal of the
            // same user find nothing, so the handler hears of one departure once.
            if (auto found = link->remotes.extract(uid)) {
                user = std::move(found.mapped());
            }
        }
        if (!user) {
            return;
        }
        shared->RemoveFromMixer(*user);
        const auto connection = link->connection;
        Emit([&](IChannelEventHandler& receiver) { receiver.OnUserOffline(connection, uid, reason); });
    }

    // Main thread, every heartbeat: say we are here, and let go of users not heard for a while.
    void Heartbeat() {
        for (auto* slot : {&main, &ex}) {
            auto link = *slot;
            if (!link) {
                continue;
            }
            if (link->connected) {
                link->Publish(ChannelTopics::Kind::Presence,
                              ChannelPackets::WritePresence({.here = true, .role = link->role.load()}), 0);
            }
            // Collected first because RemoveRemote takes the same mutex, which is not recursive,
            // and calls the handler.
            std::vector<std::uint32_t> silent;
            {
                std::lock_guard lock(link->mutex);
                for (auto& [uid, user] : link->remotes) {
                    // With a limit of 3, a user whose `heard` stays the same over three heartbeats
                    // in a row is dropped at the third; one packet in between sets the count back
                    // to 0.
                    user.missed = user.heard == user.lastHeard ? user.missed + 1 : 0;
                    user.lastHeard = user.heard;
                    if (user.missed >= shared->settings.offlineAfterHeartbeats) {
                        silent.push_back(uid);
                    }
                }
            }
            for (const auto uid : silent) {
                RemoveRemote(link, uid, UserOfflineReason::Dropped);
                // The handler may have left the channel in OnUserOffline.
                if (!IsCurrent(link)) {
                    break;
                }
            }
        }
    }

    void StartTokenTimers(const std::shared_ptr<Link>& link) {
        // For instance, a lifetime of 3600 s with a warning of 30 s sets the timers to 3570 s and
        // 3600 s; a warning longer than the lifetime comes at once. A renewal calls this again,
        // and assigning the empty pair cancels the old timers. A lifetime of 0 or less means no
        // expiry. The callbacks may capture `this` because the timers are members of Impl and are
        // cancelled with it.
        const double lifetime = shared->settings.tokenLifetimeSeconds;
        auto& timers = tokenTimers[link.get()];
        timers = {};
        if (lifetime <= 0) {
            return;
        }
        const std::weak_ptr<Link> weak = link;
        const double warning = std::max(0.0, lifetime - shared->settings.tokenWarningSeconds);
        timers.first = Timer::After(warning, [this, weak] {
            shared->Queue([weak](Impl& impl) {
                auto current = weak.lock();
                if (impl.IsCurrent(current)) {
                    const auto connection = current->connection;
                    const auto token = current->token;
                    impl.Emit([&](IChannelEventHandler& receiver) {
                        receiver.OnTokenPrivilegeWillExpire(connection, token);
                    });
                }
            });
        });
        timers.second = Timer::After(lifetime, [this, weak] {
            // A strong reference, because EndLink clears the slot's pointer and the connection is
            // still needed for the events queued below.
            auto current = weak.lock();
            auto* slot = current ? Find(current->connection) : nullptr;
            if (slot == nullptr) {
                return;
            }
            Log::Warning("channel: the token of user {} in '{}' has expired", current->connection.localUid,
                         current->connection.channelId);
            EndLink(*slot, true);
            shared->Queue([current](Impl& impl) {
                // The slot is already empty when this runs, so the uid has to tell whether this
                // was the main connection.
                if (current->connection.localUid == impl.mainUid) {
                    impl.state = ChannelConnectionState::Failed;
                }
                const auto connection = current->connection;
                impl.Emit([&](IChannelEventHandler& receiver) {
                    receiver.OnConnectionStateChanged(connection, ChannelConnectionState::Failed,
                                                      ChannelStateReason::TokenExpired);
                });
                impl.Emit([&](IChannelEventHandler& receiver) { receiver.OnRequestToken(connection); });
            });
        });
    }

    int Join(std::shared_ptr<Link>& slot, std::string token, ChannelConnection connection,
             ChannelMediaOptions options) {
        // Nothing is stored until Configure has succeeded, so a call that fails leaves the slot
        // free.
        if (!initialised) {
            return ChannelError::NotInitialised;
        }
        if (!MessagingTopics::IsValidName(connection.channelId) || connection.localUid == 0) {
            return ChannelError::InvalidArgument;
        }
        if (slot) {
            return ChannelError::AlreadyJoined;
        }
        // A join without a role of its own takes the one last set through SetClientRole or
        // UpdateChannelMediaOptions.
        if (!options.clientRole) {
            options.clientRole = role;
        }
        auto link = std::make_shared<Link>(shared, std::move(connection), std::move(token), options);
        link->self = link;
        if (!link->Configure()) {
            return ChannelError::Failed;
        }
        slot = link;
        {
            std::lock_guard lock(shared->linksMutex);
            shared->links.push_back(link);
        }
        SetState(link, ChannelConnectionState::Connecting, ChannelStateReason::Connecting);
        StartTokenTimers(link);
        // The name look-up may block, so it runs on the pool. With a weak pointer, a link that was
        // left and freed before its turn is skipped; if it is still alive, `ending` stops Start.
        ThreadPool::Instance().Submit([weak = std::weak_ptr(link)] {
            if (auto running = weak.lock()) {
                running->Start();
            }
        });
        return ChannelError::Ok;
    }

    int Leave(std::shared_ptr<Link>& slot) {
        if (!slot) {
            return ChannelError::NotJoined;
        }
        // Copied because EndLink empties the slot.
        const auto connection = slot->connection;
        EndLink(slot, true);
        if (&slot == &main) {
            state = ChannelConnectionState::Disconnected;
        }
        // Queued so that it comes in `Update` like every other event.
        shared->Queue([connection](Impl& impl) {
            impl.Emit([&](IChannelEventHandler& receiver) {
                receiver.OnConnectionStateChanged(connection, ChannelConnectionState::Disconnected,
                                                  ChannelStateReason::Left);
            });
            impl.Emit([&](IChannelEventHandler& receiver) { receiver.OnLeaveChannel(connection); });
        });
        return ChannelError::Ok;
    }

    int ApplyOptions(const std::shared_ptr<Link>& link, const ChannelMediaOptions& options) {
        if (!link) {
            return ChannelError::NotJoined;
        }
        // An empty option leaves the present value alone. The loops read these atomics for each
        // frame, so a change takes effect without a lock.
        if (options.clientRole) {
            link->role = *options.clientRole;
        }
        if (options.publishMicrophone) {
            link->publishMicrophone = *options.publishMicrophone;
        }
        if (options.publishMediaPlayer) {
            link->publishPlayer = *options.publishMediaPlayer;
        }
        if (options.mediaPlayerId) {
            link->playerId = *options.mediaPlayerId;
        }
        if (options.publishCameraTrack) {
            link->publishCamera = *options.publishCameraTrack;
        }
        // `exchange` stores the new value and returns the old one, so the branch runs only on a
        // real change. While the link is down just the flag changes, and OnConnect subscribes
        // according to it.
        if (options.autoSubscribeVideo &&
            *options.autoSubscribeVideo != link->subscribeVideo.exchange(*options.autoSubscribeVideo)) {
            if (link->connected) {
                link->SubscribeVideo(*options.autoSubscribeVideo);
            }
            if (!*options.autoSubscribeVideo) {
                std::lock_guard lock(link->mutex);
                for (auto& [uid, user] : link->remotes) {
                    // Dropping the decoder makes FinishVideo discard a picture that is still being
                    // decoded; a decoder made later starts with needKey set.
                    user.video.reset();
                    user.picture.reset();
                }
            }
        }
        if (options.autoSubscribeAudio &&
            *options.autoSubscribeAudio != link->subscribeAudio.exchange(*options.autoSubscribeAudio)) {
            if (link->connected) {
                link->SubscribeAudio(*options.autoSubscribeAudio);
            }
            if (!*options.autoSubscribeAudio) {
                std::lock_guard lock(link->mutex);
                for (auto& [uid, user] : link->remotes) {
                    // Out of the mixer first, as it holds a plain pointer to the voice. A frame
                    // that arrives late does not bring the voice back, because OnAudio checks
                    // subscribeAudio under the same mutex.
                    shared->RemoveFromMixer(user);
                    user.voice.reset();
                }
            }
        }
        return ChannelError::Ok;
    }

    void ApplyMutes() {
        for (auto* link : {&main, &ex}) {
            if (!*link) {
                continue;
            }
            // Callers have let go of muteMutex by now, because IsMuted takes it while the link's
            // mutex is held here. Voices made later ask IsMuted themselves in OnAudio.
            std::lock_guard lock((*link)->mutex);
            for (auto& [uid, user] : (*link)->remotes) {
                if (user.voice) {
                    user.voice->SetMuted(shared->IsMuted(uid));
                }
            }
        }
    }

    // Data messages whose sender's sound has been played, or that waited long enough.
    void ReleaseData(const std::shared_ptr<Link>& link) {
        struct Ready {
            std::uint32_t uid;
            PendingData data;
        };
        std::vector<Ready> ready;
        const double now = Clock::Current().Now();
        {
            std::lock_guard lock(link->mutex);
            for (auto& [uid, user] : link->remotes) {
                // Works from the front and stops at the first message that has to wait, so one
                // user's messages keep their order even if a later one is not tied to sound.
                while (!user.pending.empty()) {
                    auto& front = user.pending.front();
                    if (front.heldSince < 0) {
                        front.heldSince = now;
                    }
                    bool release = !front.header.synced || !user.voice;
                    if (!release) {
                        // The low 16 bits of `played` are a sequence that wraps, used once bit 16
                        // is set. The signed difference copes with the wrap: played 3 and wanted
                        // 65534 give 5, so the message goes out; played 10 and wanted 12 give -2,
                        // so it waits.
                        const auto played = user.voice->PlayedSequence();
                        release =
                            (played & 0x10000u) != 0 && static_cast<std::int16_t>(static_cast<std::uint16_t>(played) -
                                                                                  front.header.audioSequence) >= 0;
                    }
                    // The time limit keeps a message from waiting forever for sound that was lost
                    // or has stopped.
                    if (!release && now - front.heldSince < shared->settings.dataHoldSeconds) {
                        break;
                    }
                    ready.push_back({uid, std::move(front)});
                    user.pending.pop_front();
                }
            }
        }
        const auto connection = link->connection;
        const std::weak_ptr<bool> alive = aliveToken;
        // Delivered outside the lock, since a handler may call back into the engine. It may even
        // destroy it, so `alive` is asked before anything of this object is used again.
        for (const auto& item : ready) {
            Emit([&](IChannelEventHandler& receiver) {
                receiver.OnStreamMessage(connection, item.uid, item.data.header.streamId, item.data.bytes,
                                         item.data.header.sentTs);
            });
            if (alive.expired() || !IsCurrent(link)) {
                return;
            }
        }
    }

    std::shared_ptr<Shared> shared;
    std::unique_ptr<AudioDevice> device;
    std::weak_ptr<IChannelEventHandler> handler;
    bool initialised = false;
    ClientRole role = ClientRole::Audience;  // for the next join
    ChannelConnectionState state = ChannelConnectionState::Disconnected;
    std::uint32_t mainUid = 0;
    std::shared_ptr<Link> main;
    std::shared_ptr<Link> ex;
    std::map<const Link*, std::pair<Timer, Timer>> tokenTimers;
    Timer heartbeat;
    VolumeIndicator volume;
    std::map<int, bool> streams;  // id → synchronised with the sound
    // One series over all streams, since receivers look for gaps per sender and not per stream.
    std::uint32_t nextDataNumber = 0;
    int nextPlayerId = 1;
    std::vector<std::unique_ptr<MediaPlayer>> players;
    bool beautyLoaded = false;
    // Lives as long as Impl. Code that calls handlers keeps a weak copy on its stack and learns
    // from it whether the engine was destroyed meanwhile.
    std::shared_ptr<bool> aliveToken = std::make_shared<bool>(true);
};

void ChannelEngine::Shared::VideoLoop() {
    // Camera, encoder and buffers are locals and so belong to this thread alone. A pass waits for
    // its time, collects the links that publish, captures a picture, then encodes it once and
    // sends the same payload to each of them.
    VideoCamera camera(cameraFile);
    VideoEncoder encoder;
    VideoFrame picture;
    VideoEncoder::Packet packet;
    std::vector<std::uint8_t> payload;
    std::vector<std::shared_ptr<Link>> publishing;
    std::uint16_t sequence = 0;
    bool encoderFailed = false;
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    while (videoRunning) {
        VideoEncoderConfiguration config;
        {
            std::lock_guard lock(videoMutex);
            config = videoConfig;
        }
        // The clamp keeps the divisor from being zero; 25 frames a second give a period of 40 ms.
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / std::clamp(config.frameRate, 1, 60)));
        // Short naps, so that the engine's end never waits a whole frame.
        const auto now = std::chrono::steady_clock::now();
        if (now < next) {
            std::this_thread::sleep_for(
                std::min<std::chrono::steady_clock::duration>(next - now, std::chrono::milliseconds(20)));
            continue;
        }
        // With a 40 ms period and a picture due at 100 ms: reached at 105 ms, the next is due at
        // 140; reached at 300 ms, it is due at 300, so one picture follows at once and the rhythm
        // goes on from there.
        next = std::max(next + period, now);  // a late frame is not made up for with a burst
        if (!videoEnabled) {
            continue;
        }
        // Strong copies are taken so that linksMutex is not held during capture and encoding.
        publishing.clear();
        {
            std::lock_guard lock(linksMutex);
            for (const auto& link : links) {
                if (link->PublishesCamera()) {
                    publishing.push_back(link);
                }
            }
        }
        // With a preview but no publishing link, the picture is still captured for localPicture
        // but not encoded.
        if (!preview && publishing.empty()) {
            continue;
        }
        const auto [width, height] = EncodedSize(config);
        camera.Capture(std::chrono::duration<double>(now - start).count(), width, height, picture);
        picture.captureUs = NowMicros();
        if (beautyEnabled) {
            beauty.Apply(picture);
        }
        {
            // Copied because `picture` is reused for the next capture while readers may keep this
            // one. The copy is made before the lock, so LatestVideoFrame does not wait for it.
            auto shown = std::make_shared<const VideoFrame>(picture);
            std::lock_guard lock(videoMutex);
            localPicture = std::move(shown);
        }
        if (publishing.empty()) {
            continue;
        }
        // The key interval equals the frame rate, which gives about one key frame a second even if
        // nobody asks for one.
        const VideoEncoder::Settings wanted{.width = width,
                                            .height = height,
                                            .frameRate = config.frameRate,
                                            .bitrateKbps = config.bitrate,
                                            .minBitrateKbps = config.minBitrate,
                                            .keyIntervalFrames = config.frameRate};
        const auto& current = encoder.Current();
        if (current.width != wanted.width || current.height != wanted.height || current.frameRate != wanted.frameRate ||
            current.bitrateKbps != wanted.bitrateKbps || current.minBitrateKbps != wanted.minBitrateKbps) {
            encoderFailed = !encoder.Open(wanted);
            if (encoderFailed) {
                Log::Error("channel: the camera cannot be encoded: {}", encoder.Error());
            }
            // A reopened encoder starts a new stream, which receivers can pick up only at a key
            // frame.
            keyWanted = true;
        }
        if (encoderFailed) {
            continue;
        }
        // `exchange` takes the request before encoding, so one that arrives during the encode is
        // kept for the next picture; a failure puts the request back.
        if (!encoder.Encode(picture, keyWanted.exchange(false), packet)) {
            Log::Warning("channel: a camera picture was not encoded: {}", encoder.Error());
            keyWanted = true;
            continue;
        }
        if (packet.bytes.empty() || packet.bytes.size() > ChannelPackets::MaxVideoBytes) {
            continue;
        }
        ChannelPackets::WriteVideo(
            payload,
            {.key = packet.key, .sequence = sequence++, .captureUs = picture.captureUs, .picture = packet.bytes});
        for (const auto& link : publishing) {
            link->Publish(ChannelTopics::Kind::Video, payload, 0);
        }
    }
}

void ChannelEngine::Shared::SendLoop() {
    std::vector<float> microphoneFrame(Frame);
    std::vector<float> stereo(static_cast<std::size_t>(Frame) * 2);
    std::map<int, std::vector<float>> playerFrames;
    std::vector<float> mixed(Frame);
    std::vector<std::uint8_t> opus(OpusFrameEncoder::MaxPacketBytes);
    std::vector<std::uint8_t> packet;
    std::vector<std::shared_ptr<Link>> snapshot;
    while (sending) {
        // The microphone sets the pace: a frame goes out for each full frame it delivers. Frames
        // are read and counted even if no link publishes, so the sequence stays in step with the
        // captured sound.
        if (microphone.SentAvailable() < Frame) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            continue;
        }
        // Counted before the read, so that a data message tagged meanwhile waits for this frame.
        const auto sequence = frames.fetch_add(1);
        microphone.ReadSent(microphoneFrame.data(), Frame);
        {
            // linksMutex also protects the players while they are read. The buffers of known ids
            // are set to zero first, so a player that is gone or delivers too few samples leaves
            // silence rather than a piece of the previous frame.
            std::lock_guard lock(linksMutex);
            snapshot = links;
            for (auto& [id, frame] : playerFrames) {
                frame.assign(Frame, 0.0f);  // a player that went is silence
            }
            for (auto& [id, player] : players) {
                auto& frame = playerFrames[id];
                frame.resize(Frame);
                // Skip what piled up while nobody read it, so that it goes out in time.
                while (player->PublishedAvailable() > MaxPlayerBacklogFrames) {
                    // With five frames waiting, two are thrown away here and the read below takes
                    // the third.
                    player->ReadPublished(stereo.data(), Frame);
                }
                const int read = player->ReadPublished(stereo.data(), Frame);
                for (int i = 0; i < read; ++i) {
                    frame[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
                }
            }
        }
        const auto captured = NowMicros();
        for (const auto& link : snapshot) {
            if (!link->Publishes()) {
                continue;
            }
            const bool withMicrophone = link->publishMicrophone;
            // No player has id 0, so a link without one finds no buffer below and adds nothing to
            // the microphone.
            const int playerId = link->publishPlayer ? link->playerId.load() : 0;
            const auto player = playerFrames.find(playerId);
            for (int i = 0; i < Frame; ++i) {
                mixed[i] = (withMicrophone ? microphoneFrame[i] : 0.0f) +
                           (player != playerFrames.end() ? player->second[i] : 0.0f);
            }
            // One encoder for each link, because Opus carries state from frame to frame and the
            // links may send different mixes.
            if (!link->encoder) {
                link->encoder = std::make_unique<OpusFrameEncoder>(1, settings.bitrate);
            }
            const int length = link->encoder->Encode(mixed, opus);
            if (length <= 0) {
                continue;
            }
            // The count is cut to 16 bits. SendStreamMessage tags data with numbers from the same
            // series, and ReleaseData compares them across the wrap.
            ChannelPackets::WriteAudio(packet, static_cast<std::uint16_t>(sequence), captured,
                                       std::span(opus.data(), static_cast<std::size_t>(length)));
            link->Publish(ChannelTopics::Kind::Audio, packet, 0);
        }
        // Otherwise this copy would keep an ended link alive while the loop waits for the next
        // frame.
        snapshot.clear();
    }
}

void ChannelEngine::Link::Start() {
    std::lock_guard run(runMutex);
    if (ending) {
        return;
    }
    // This only begins the connection; the broker's answer arrives in OnConnect, on the network
    // thread started below.
    const int rc = mosquitto_connect_async(mosq, shared->address.host.c_str(), shared->address.port, KeepAliveSeconds);
    if (rc != MOSQ_ERR_SUCCESS) {
        const auto reason = rc == MOSQ_ERR_ERRNO ? std::string(std::strerror(errno)) : mosquitto_strerror(rc);
        Log::Warning("channel: cannot reach the broker for '{}': {}", connection.channelId, reason);
        // `looping` is still false here, which tells Stop that there is no thread to join.
        shared->Queue([weak = self](Impl& impl) { impl.OnFailed(weak, ChannelStateReason::JoinFailed); });
        return;
    }
    looping = mosquitto_loop_start(mosq) == MOSQ_ERR_SUCCESS;
}

void ChannelEngine::Link::OnConnect(int reason) {
    const auto weak = self;
    if (reason != 0) {
        // `ending` goes up first so that the OnDisconnect that follows stays quiet and the handler
        // sees Failed rather than Reconnecting. The network thread is joined later, when the link
        // is left.
        ending = true;
        mosquitto_disconnect(mosq);
        Log::Warning("channel: the broker refused user {} in '{}': {}", connection.localUid, connection.channelId,
                     mosquitto_reason_string(reason));
        shared->Queue([weak](Impl& impl) { impl.OnFailed(weak, ChannelStateReason::Refused); });
        return;
    }
    const auto presence = KindFilter("presence");
    const auto data = KindFilter("data");
    // Runs after each reconnection too, as a clean session starts without subscriptions. Presence,
    // sound and pictures use QoS 0, where the next packet soon replaces a lost one; data uses QoS
    // 1, whose repeats OnData filters out.
    mosquitto_subscribe_v5(mosq, nullptr, presence.c_str(), 0, MQTT_SUB_OPT_NO_LOCAL, nullptr);
    mosquitto_subscribe_v5(mosq, nullptr, data.c_str(), 1, MQTT_SUB_OPT_NO_LOCAL, nullptr);
    if (subscribeAudio) {
        SubscribeAudio(true);
    }
    if (subscribeVideo) {
        SubscribeVideo(true);
    }
    connected = true;
    // Others may have missed pictures while this link was down, so the next one encoded is a key
    // frame.
    shared->keyWanted = true;
    Publish(ChannelTopics::Kind::Presence, ChannelPackets::WritePresence({.here = true, .role = role.load()}), 0);
    const bool first = !connectedOnce;
    connectedOnce = true;
    // Measured from construction for the first connection and from the latest OnDisconnect for
    // later ones.
    const int elapsed = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - joinStart).count());
    shared->Queue([weak, first, elapsed](Impl& impl) {
        auto link = weak.lock();
        if (!impl.IsCurrent(link)) {
            return;
        }
        const auto connection = link->connection;
        impl.SetState(link, ChannelConnectionState::Connected,
                      first ? ChannelStateReason::JoinSuccess : ChannelStateReason::Rejoined);
        // The handler may have left the channel in OnConnectionStateChanged; then no join is
        // reported.
        if (!impl.IsCurrent(link)) {
            return;
        }
        impl.Emit([&](IChannelEventHandler& receiver) {
            if (first) {
                receiver.OnJoinChannelSuccess(connection, elapsed);
            } else {
                receiver.OnRejoinChannelSuccess(connection, elapsed);
            }
        });
    });
}

void ChannelEngine::Link::OnDisconnect(int reason) {
    connected = false;
    if (ending) {
        return;
    }
    joinStart = std::chrono::steady_clock::now();
    Log::Info("channel: the link of user {} in '{}' broke ({}); reconnecting", connection.localUid,
              connection.channelId, mosquitto_reason_string(reason));
    // The library's own codes for a lost link are small numbers; the broker's reasons are 0 or from 0x80.
    const bool closedByBroker = reason == 0 || reason >= 0x80;
    // For example, MOSQ_ERR_CONN_LOST is 7 and is left to the library's own retries, while 0x8B, a
    // broker shutting down, leads to Resume. That runs on the main thread because it takes
    // runMutex, which Stop holds while it waits for this network thread.
    shared->Queue([weak = self, closedByBroker](Impl& impl) {
        auto link = weak.lock();
        if (impl.IsCurrent(link)) {
            impl.SetState(link, ChannelConnectionState::Reconnecting, ChannelStateReason::Interrupted);
            if (closedByBroker) {
                link->Resume();
            }
        }
    });
}

void ChannelEngine::Link::OnMessage(const mosquitto_message& message) {
    const auto parsed = ChannelTopics::Parse(shared->settings.appId, message.topic);
    if (!parsed || parsed->channel != connection.channelId) {
        if (WorthLogging(++strayTopics)) {
            Log::Warning("channel: dropped a message on a topic outside the scheme");
        }
        return;
    }
    const auto uid = parsed->uid;
    if (uid == connection.localUid) {
        return;
    }
    const auto size = static_cast<std::size_t>(std::max(0, message.payloadlen));
    // An empty MQTT message may come with a null payload, which gives an empty span.
    const std::span payload(static_cast<const std::uint8_t*>(message.payload), message.payload ? size : 0);
    std::unique_lock lock(mutex);
    auto found = remotes.find(uid);
    if (found == remotes.end()) {
        // A packet of another kind may introduce a user too, as sound can arrive before the first
        // presence report. A presence report does so only if it can be read and says `here`.
        if (parsed->kind == ChannelTopics::Kind::Presence) {
            const auto presence = ChannelPackets::ReadPresence(payload);
            if (!presence || !presence->here) {
                return;  // a goodbye of someone we never saw
            }
        }
        found = remotes.emplace(uid, RemoteUser{}).first;
        shared->keyWanted = true;  // a newcomer gets a picture it can start from at once
        shared->Queue([weak = self, uid](Impl& impl) {
            auto link = weak.lock();
            if (impl.IsCurrent(link)) {
                const auto connection = link->connection;
                impl.Emit([&](IChannelEventHandler& receiver) { receiver.OnUserJoined(connection, uid); });
            }
        });
    }
    auto& user = found->second;
    // The goodbye is queued but RemoveRemote has not run yet; packets still in flight are ignored
    // until it has.
    if (user.gone) {
        return;
    }
    // Counted before the content is read, so even malformed packets show Heartbeat that the user
    // is there.
    ++user.heard;
    switch (parsed->kind) {
        case ChannelTopics::Kind::Presence: {
            const auto presence = ChannelPackets::ReadPresence(payload);
            if (!presence) {
                LogDrop(uid, user, "a presence report", "malformed");
            } else if (!presence->here) {
                user.gone = true;
                shared->Queue([weak = self, uid](Impl& impl) {
                    auto link = weak.lock();
                    if (impl.IsCurrent(link)) {
                        impl.RemoveRemote(link, uid, UserOfflineReason::Quit);
                    }
                });
            }
            break;
        }
        case ChannelTopics::Kind::Audio:
            OnAudio(uid, user, payload);
            break;
        case ChannelTopics::Kind::Data:
            OnData(uid, user, payload);
            break;
        case ChannelTopics::Kind::Video:
            if (const auto job = OnVideo(uid, user, payload)) {
                // The decode runs without the mutex. `user` must not be used from here on, as the
                // main thread may remove the entry; FinishVideo looks the user up again.
                lock.unlock();
                FinishVideo(uid, *job);
            }
            break;
    }
}

void ChannelEngine::Link::OnAudio(std::uint32_t uid, RemoteUser& user, std::span<const std::uint8_t> payload) {
    // The checks come before the subscription test, so malformed frames count as drops even while
    // sound is off. `received` counts just the frames the voice accepted.
    if (payload.size() > ChannelPackets::AudioHeaderBytes + ChannelPackets::MaxOpusBytes) {
        LogDrop(uid, user, "a sound frame", "oversized");
        return;
    }
    const auto audio = ChannelPackets::ReadAudio(payload);
    if (!audio) {
        LogDrop(uid, user, "a sound frame", "not a sound frame");
        return;
    }
    if (!subscribeAudio) {
        return;
    }
    if (!user.voice) {
        // Made with the first frame. The mute is set before the mixer gets the voice, so a muted
        // user is not heard even for a moment.
        user.voice = std::make_unique<VoiceSource>(1);
        user.voice->SetMuted(shared->IsMuted(uid));
        shared->AddToMixer(user.voice.get(), uid, user);
    }
    if (!user.voice->Push(audio->sequence, audio->opus)) {
        LogDrop(uid, user, "a sound frame", "not one 20 ms Opus frame");
        return;
    }
    ++user.received;
}

void ChannelEngine::Link::OnData(std::uint32_t uid, RemoteUser& user, std::span<const std::uint8_t> payload) {
    const auto data = ChannelPackets::ReadData(payload);
    if (!data) {
        LogDrop(uid, user, "a data message", "malformed");
        return;
    }
    if (data->message.size() > shared->settings.maxStreamMessageBytes) {
        LogDrop(uid, user, "a data message", "over the limit");
        return;
    }
    // With 10 expected, 8 gives -2 and is dropped as a repeat, while 13 gives 3, reports three
    // missed messages and is kept. The signed difference also works when the 32-bit number wraps
    // from 4294967295 to 0. A user's first message just sets the count.
    if (user.nextNumber && static_cast<std::int32_t>(data->number - *user.nextNumber) < 0) {
        return;  // a repeat
    }
    if (user.nextNumber && data->number != *user.nextNumber) {
        const int missed = static_cast<int>(data->number - *user.nextNumber);
        shared->Queue([weak = self, uid, stream = data->streamId, missed](Impl& impl) {
            auto link = weak.lock();
            if (impl.IsCurrent(link)) {
                const auto connection = link->connection;
                impl.Emit([&](IChannelEventHandler& receiver) {
                    receiver.OnStreamMessageError(connection, uid, stream, -1, missed, 0);
                });
            }
        });
    }
    user.nextNumber = data->number + 1;
    // The bytes are copied because the payload belongs to the library and ends with the callback;
    // the header's view into it is cleared for the same reason.
    user.pending.push_back({.header = *data, .bytes = {data->message.begin(), data->message.end()}});
    user.pending.back().header.message = {};
}

// Runs under the link's mutex and only prepares the decode: it checks the packet, finds or makes
// the decoder and picks a frame to write into. An empty result means there is nothing to decode.
std::optional<ChannelEngine::Link::VideoJob> ChannelEngine::Link::OnVideo(std::uint32_t uid, RemoteUser& user,
                                                                          std::span<const std::uint8_t> payload) {
    const auto video = ChannelPackets::ReadVideo(payload);
    if (!video) {
        ++user.videoDropped;
        if (WorthLogging(user.videoDropped)) {
            Log::Warning("channel: dropped a picture from user {} in '{}': malformed ({} so far)", uid,
                         connection.channelId, user.videoDropped);
        }
        return std::nullopt;
    }
    ++user.videoReceived;
    if (!subscribeVideo) {
        return std::nullopt;
    }
    if (!user.video) {
        user.video = std::make_shared<VideoDecoder>();
        user.needKey = true;
    }
    if (user.needKey && !video->key) {
        ++user.videoDropped;  // waiting for a picture to start from is no fault
        return std::nullopt;
    }
    // Neither the shown picture nor one a reader still holds: only this list has it.
    std::shared_ptr<VideoFrame> frame;
    for (const auto& spare : user.frames) {
        // The count cannot rise from 1 behind this check: readers get their copies from
        // `user.picture`, and a frame held there has a count of at least 2.
        if (spare.use_count() == 1) {
            // The last reader's use of the pixels comes before what is written into them now.
            std::atomic_thread_fence(std::memory_order_acquire);
            frame = spare;
            break;
        }
    }
    if (!frame) {
        frame = std::make_shared<VideoFrame>();
        // At most four frames are kept for reuse. If readers hold them all, a further one is made
        // and is freed with its last reference.
        if (user.frames.size() < 4) {
            user.frames.push_back(frame);
        }
    }
    return VideoJob{
        .decoder = user.video, .frame = std::move(frame), .picture = video->picture, .captureUs = video->captureUs};
}

void ChannelEngine::Link::FinishVideo(std::uint32_t uid, const VideoJob& job) {
    // One network thread decodes for the link; the lock is taken again only for the result.
    const bool decoded = job.decoder->Decode(job.picture, *job.frame);
    std::lock_guard lock(mutex);
    const auto found = remotes.find(uid);
    // The user went, or its video was turned off and on, while the picture was decoded.
    if (found == remotes.end() || found->second.video != job.decoder) {
        return;
    }
    auto& user = found->second;
    if (!decoded) {
        // A failure without an error text is taken as no picture yet rather than a fault, so
        // neither the drop count nor needKey changes.
        if (!job.decoder->Error().empty()) {
            user.needKey = true;
            ++user.videoDropped;
            if (WorthLogging(user.videoDropped)) {
                Log::Warning("channel: dropped a picture from user {} in '{}': {} ({} so far)", uid,
                             connection.channelId, job.decoder->Error(), user.videoDropped);
            }
        }
        return;
    }
    user.needKey = false;
    job.frame->captureUs = job.captureUs;
    // The former picture loses this reference and can be reused by OnVideo once its readers are
    // done with it.
    user.picture = job.frame;
    ++user.videoDecoded;
}

ChannelEngine::ChannelEngine(std::unique_ptr<AudioDevice> device, std::string cameraFile)
    : _impl(std::make_unique<Impl>(std::move(device))) {
    // Stored before Initialise starts the video thread, which reads the path without a lock.
    _impl->shared->cameraFile = std::move(cameraFile);
}

// Defaulted here, where Impl is a complete type; the orderly shutdown is in Impl's destructor.
ChannelEngine::~ChannelEngine() = default;

int ChannelEngine::Initialise(ChannelSettings settings) {
    auto& impl = *_impl;
    // A second call keeps the first settings and reports Ok. The checks come before anything is
    // started, so after InvalidArgument the call can be made again with other settings.
    if (impl.initialised) {
        return ChannelError::Ok;
    }
    if (!MessagingTopics::IsValidName(settings.appId)) {
        return ChannelError::InvalidArgument;
    }
    const auto address = BrokerAddress::Parse(settings.brokerUrl);
    if (!address) {
        return ChannelError::InvalidArgument;
    }
    auto& shared = *impl.shared;
    shared.settings = std::move(settings);
    shared.address = *address;
    // The monitor gets id 0, which the volume reports treat as the local side.
    shared.mixer.Add(&shared.microphone.Monitor(), 0);
    shared.microphone.SetSending(true);
    // The loops run while these flags are true, so each flag is set before its thread starts;
    // otherwise the thread could end at once.
    shared.sending = true;
    shared.sender = std::thread([&shared] { shared.SendLoop(); });
    shared.videoRunning = true;
    shared.videoThread = std::thread([&shared] { shared.VideoLoop(); });
    // A missing device, or one that does not start, does not fail the call: channels can still be
    // joined, and data and pictures do not depend on it.
    if (impl.device && !impl.device->Start(&shared.mixer, &shared.microphone)) {
        Log::Warning("channel: the sound device did not start");
    }
    impl.heartbeat = Timer::Every(shared.settings.heartbeatSeconds, [&impl] { impl.Heartbeat(); });
    impl.initialised = true;
    return ChannelError::Ok;
}

void ChannelEngine::SetEventHandler(std::weak_ptr<IChannelEventHandler> handler) {
    _impl->handler = std::move(handler);
}

void ChannelEngine::Update() {
    auto& impl = *_impl;
    // A handler may destroy the engine. The weak token lives on this stack, so it can be asked
    // after each call before `impl` is used again.
    const std::weak_ptr<bool> alive = impl.aliveToken;
    std::vector<std::function<void(Impl&)>> events;
    {
        std::lock_guard lock(impl.shared->eventsMutex);
        // The swap leaves the mutex free while events run; events that they queue wait for the
        // next Update.
        events.swap(impl.shared->events);
    }
    for (auto& event : events) {
        event(impl);
        if (alive.expired()) {
            return;
        }
    }
    for (auto* slot : {&impl.main, &impl.ex}) {
        if (auto link = *slot) {
            impl.ReleaseData(link);
            if (alive.expired()) {
                return;
            }
        }
    }
    // A player's events may destroy it or the engine: walk a snapshot.
    std::vector<MediaPlayer*> players;
    for (const auto& player : impl.players) {
        players.push_back(player.get());
    }
    for (auto* player : players) {
        // Compared by address without following the pointer, so a player destroyed by an earlier
        // one's events is skipped.
        const bool present = std::any_of(impl.players.begin(), impl.players.end(),
                                         [&](const auto& owned) { return owned.get() == player; });
        if (present) {
            player->Update();
        }
        if (alive.expired()) {
            return;
        }
    }
}

int ChannelEngine::JoinChannel(std::string token, std::string channelId, std::uint32_t uid,
                               ChannelMediaOptions options) {
    const int result = _impl->Join(_impl->main, std::move(token), {std::move(channelId), uid}, std::move(options));
    if (result == ChannelError::Ok) {
        // Kept apart from the link because the expiry event needs it when the slot is already
        // empty.
        _impl->mainUid = uid;
    }
    return result;
}

int ChannelEngine::LeaveChannel() {
    // The second connection ends with the main one. Its result is dropped, so the returned code
    // speaks for the main connection.
    if (_impl->ex) {
        _impl->Leave(_impl->ex);
    }
    return _impl->Leave(_impl->main);
}

int ChannelEngine::JoinChannelEx(std::string token, ChannelConnection connection, ChannelMediaOptions options) {
    // The expiry event recognises the main connection by its uid, so the second one must have
    // another.
    if (_impl->main && connection.localUid == _impl->main->connection.localUid) {
        return ChannelError::InvalidArgument;
    }
    return _impl->Join(_impl->ex, std::move(token), std::move(connection), std::move(options));
}

int ChannelEngine::LeaveChannelEx(const ChannelConnection& connection) {
    if (!_impl->ex || _impl->ex->connection != connection) {
        return ChannelError::NotJoined;
    }
    return _impl->Leave(_impl->ex);
}

int ChannelEngine::SetClientRole(ClientRole role) {
    // Kept for later joins as well as applied to the main link; the second link's role is changed
    // through UpdateChannelMediaOptionsEx.
    _impl->role = role;
    if (_impl->main) {
        _impl->main->role = role;
    }
    return ChannelError::Ok;
}

int ChannelEngine::UpdateChannelMediaOptions(const ChannelMediaOptions& options) {
    // The role is remembered even if this returns NotJoined, and then serves the next join.
    if (options.clientRole) {
        _impl->role = *options.clientRole;
    }
    return _impl->ApplyOptions(_impl->main, options);
}

int ChannelEngine::UpdateChannelMediaOptionsEx(const ChannelMediaOptions& options,
                                               const ChannelConnection& connection) {
    auto* slot = _impl->Find(connection);
    // An unknown connection becomes a null link, for which ApplyOptions answers NotJoined.
    return _impl->ApplyOptions(slot != nullptr ? *slot : nullptr, options);
}

int ChannelEngine::RenewToken(std::string token) {
    auto& link = _impl->main;
    if (!link) {
        return ChannelError::NotJoined;
    }
    // Used from the next reconnection on; the running session stays as it is.
    link->token = std::move(token);
    mosquitto_username_pw_set(link->mosq, ChannelTopics::BrokerUser(link->connection.localUid).c_str(),
                              link->token.c_str());
    // Both timers start anew from this moment with the full lifetime.
    _impl->StartTokenTimers(link);
    return ChannelError::Ok;
}

int ChannelEngine::MuteRemoteAudioStream(std::uint32_t uid, bool mute) {
    {
        // This scope must end before ApplyMutes, which takes muteMutex again through IsMuted and
        // would otherwise deadlock.
        std::lock_guard lock(_impl->shared->muteMutex);
        if (mute) {
            _impl->shared->mutedUsers.insert(uid);
        } else {
            _impl->shared->mutedUsers.erase(uid);
        }
    }
    _impl->ApplyMutes();
    return ChannelError::Ok;
}

int ChannelEngine::MuteAllRemoteAudioStreams(bool mute) {
    {
        std::lock_guard lock(_impl->shared->muteMutex);
        _impl->shared->muteAll = mute;
        // Unmuting all lifts the single mutes too.
        if (!mute) {
            _impl->shared->mutedUsers.clear();
        }
    }
    _impl->ApplyMutes();
    return ChannelError::Ok;
}

int ChannelEngine::MuteLocalAudioStream(bool mute) {
    // Makes Publishes false for both links, so player sound stops along with the microphone.
    // SendLoop goes on reading frames, so the sequence keeps counting.
    _impl->shared->localMute = mute;
    return ChannelError::Ok;
}

int ChannelEngine::CreateDataStream(int* streamId, bool syncWithAudio, bool /*ordered*/) {
    if (streamId == nullptr) {
        return ChannelError::InvalidArgument;
    }
    auto& streams = _impl->streams;
    // Streams are not removed, so the size gives the next id: they run from 1 to 5, and a sixth
    // request is refused.
    if (static_cast<int>(streams.size()) >= MaxStreams) {
        return ChannelError::TooManyStreams;
    }
    // Every stream is ordered: one sender's messages travel on one topic at QoS 1.
    const int id = static_cast<int>(streams.size()) + 1;
    streams[id] = syncWithAudio;
    *streamId = id;
    return ChannelError::Ok;
}

int ChannelEngine::SendStreamMessage(int streamId, std::span<const std::uint8_t> data) {
    auto& impl = *_impl;
    // The checks come before nextDataNumber is used, as a number spent on a rejected message would
    // look like a loss to receivers.
    const auto stream = impl.streams.find(streamId);
    if (stream == impl.streams.end()) {
        return ChannelError::InvalidArgument;
    }
    if (data.size() > impl.shared->settings.maxStreamMessageBytes) {
        return ChannelError::TooLarge;
    }
    if (!impl.main) {
        return ChannelError::NotJoined;
    }
    // A message is tied to sound only while the main link sends some; otherwise receivers would
    // hold it for a frame that does not come.
    auto& shared = *impl.shared;
    // The frame that holds the newest sound captured so far; receivers play it before the message.
    const bool synced = stream->second && impl.main->Publishes();
    // `frames` counts the frames SendLoop has taken, and SentAvailable adds the samples still
    // waiting. With 10 frames taken and nothing waiting, the newest sample lies in frame 9; with
    // one sample waiting, it lies in frame 10. Before any sound was captured the frame is 0.
    const auto frames = shared.frames.load();
    const auto available = static_cast<std::uint64_t>(shared.microphone.SentAvailable());
    const auto captured = frames * Frame + available;
    const auto frame = captured == 0 ? 0 : (captured - 1) / Frame;
    const auto sentTs = NowMicros() / 1000;
    const auto packet = ChannelPackets::WriteData({
        .synced = synced,
        .streamId = streamId,
        .number = impl.nextDataNumber++,
        .audioSequence = static_cast<std::uint16_t>(frame),
        .sentTs = sentTs,
        .message = data,
    });
    impl.main->Publish(ChannelTopics::Kind::Data, packet, 1);
    return ChannelError::Ok;
}

int ChannelEngine::EnableAudioVolumeIndication(int intervalMs, int /*smooth*/, bool /*reportVad*/) {
    auto& impl = *_impl;
    // Reports are stopped before they start with the new interval; an interval of 0 or less just
    // leaves them off.
    impl.volume.Stop();
    if (intervalMs <= 0) {
        return ChannelError::Ok;
    }
    auto shared = impl.shared;
    // The callback holds Shared weakly, so the indicator does not keep it alive, and queues its
    // result, so the handler is called from Update.
    impl.volume.Start(
        shared->mixer, &shared->microphone, intervalMs / 1000.0,
        [weak = std::weak_ptr(shared)](const std::vector<Mixer::SourceLevel>& levels, int total) {
            auto state = weak.lock();
            if (!state) {
                return;
            }
            // Players and the monitor are the local side, as the microphone: one uid 0.
            std::vector<AudioVolumeInfo> speakers;
            bool local = false;
            for (const auto& level : levels) {
                // `exchange` returns the former flag: the first entry with id 0 passes and later
                // ones are skipped, so ids 0, 0, 7 become 0 and 7.
                if (level.id == 0 && std::exchange(local, true)) {
                    continue;
                }
                speakers.push_back({.uid = level.id, .volume = level.level});
            }
            state->Queue([speakers = std::move(speakers), total](Impl& owner) {
                owner.Emit([&](IChannelEventHandler& receiver) { receiver.OnAudioVolumeIndication(speakers, total); });
            });
        });
    return ChannelError::Ok;
}

MediaPlayer* ChannelEngine::CreateMediaPlayer() {
    auto& impl = *_impl;
    // The engine owns the player; the caller gets a plain pointer that is valid until
    // DestroyMediaPlayer or the engine's end. Mixer id 0 puts the player on the local side, while
    // its own id is what `mediaPlayerId` selects for publishing.
    auto player = std::make_unique<MediaPlayer>(impl.nextPlayerId++);
    auto* raw = player.get();
    {
        std::lock_guard lock(impl.shared->mixerMutex);
        impl.shared->mixer.Add(raw, 0);
    }
    {
        std::lock_guard lock(impl.shared->linksMutex);
        impl.shared->players[raw->Id()] = raw;
    }
    impl.players.push_back(std::move(player));
    return raw;
}

void ChannelEngine::DestroyMediaPlayer(MediaPlayer* player) {
    auto& impl = *_impl;
    // The pointer is followed only after it was found among the owned players, so null or an
    // unknown pointer ends here. SendLoop's map and the mixer hold plain pointers, so both entries
    // must go before the player is freed.
    const auto found = std::find_if(impl.players.begin(), impl.players.end(),
                                    [&](const auto& owned) { return owned.get() == player; });
    if (found == impl.players.end()) {
        return;
    }
    {
        std::lock_guard lock(impl.shared->linksMutex);
        impl.shared->players.erase(player->Id());
    }
    {
        std::lock_guard lock(impl.shared->mixerMutex);
        impl.shared->mixer.Remove(player);
    }
    impl.players.erase(found);
}

MicrophonePath& ChannelEngine::Microphone() {
    return _impl->shared->microphone;
}

Mixer& ChannelEngine::Output() {
    return _impl->shared->mixer;
}

ChannelConnectionState ChannelEngine::ConnectionState() const {
    return _impl->state;
}

std::vector<RemoteAudioStats> ChannelEngine::RemoteAudio() const {
    std::vector<RemoteAudioStats> stats;
    for (const auto* slot : {&_impl->main, &_impl->ex}) {
        if (!*slot) {
            continue;
        }
        // IsMuted takes muteMutex while this mutex is held, the same order as in OnAudio. The drop
        // count includes data and presence, and a user seen on both links is listed once for each.
        std::lock_guard lock((*slot)->mutex);
        for (const auto& [uid, user] : (*slot)->remotes) {
            stats.push_back({.uid = uid,
                             .receivedFrames = user.received,
                             .droppedFrames = user.dropped,
                             .gapFrames = user.voice ? user.voice->GapFrames() : 0,
                             .muted = _impl->shared->IsMuted(uid)});
        }
    }
    return stats;
}

}  // namespace Ulvane::Platform

namespace Ulvane::Platform {

int ChannelEngine::EnableVideo() {
    // Only a flag: VideoLoop captures from its next pass on if there is a preview or a publishing
    // link.
    _impl->shared->videoEnabled = true;
    return ChannelError::Ok;
}

int ChannelEngine::DisableVideo() {
    auto& shared = *_impl->shared;
    shared.videoEnabled = false;
    // The preview flag is cleared too, so a later EnableVideo does not bring the preview back by
    // itself.
    shared.preview = false;
    std::lock_guard lock(shared.videoMutex);
    shared.localPicture.reset();
    return ChannelError::Ok;
}

int ChannelEngine::StartPreview() {
    _impl->shared->preview = true;
    return ChannelError::Ok;
}

int ChannelEngine::StopPreview() {
    _impl->shared->preview = false;
    return ChannelError::Ok;
}

int ChannelEngine::SetVideoEncoderConfiguration(const VideoEncoderConfiguration& config) {
    // The limits apply after rounding and turning, to the sizes the encoder would get: a width of
    // 17 counts as 16 and passes, 15 counts as 14 and fails. VideoLoop reads the stored
    // configuration at its next pass and reopens the encoder if its settings differ.
    const auto [width, height] = EncodedSize(config);
    if (width < 16 || height < 16 || width > 4096 || height > 4096 || config.frameRate < 1 || config.frameRate > 60 ||
        config.bitrate < 1) {
        return ChannelError::InvalidArgument;
    }
    auto& shared = *_impl->shared;
    std::lock_guard lock(shared.videoMutex);
    shared.videoConfig = config;
    return ChannelError::Ok;
}

int ChannelEngine::LoadExtensionProvider(std::string_view path) {
    // Nothing is loaded from disk: the effect is built in, and the right name just unlocks the two
    // methods below.
    if (path != BeautyLibrary) {
        return ChannelError::InvalidArgument;
    }
    _impl->beautyLoaded = true;
    return ChannelError::Ok;
}

int ChannelEngine::EnableExtension(std::string_view provider, std::string_view extension, bool enable) {
    if (provider != BeautyProvider || extension != BeautyExtension) {
        return ChannelError::InvalidArgument;
    }
    if (!_impl->beautyLoaded) {
        return ChannelError::NotInitialised;
    }
    // VideoLoop reads this before each picture it shows or sends, so the local picture and the
    // published one are treated alike.
    _impl->shared->beautyEnabled = enable;
    return ChannelError::Ok;
}

int ChannelEngine::SetExtensionProperty(std::string_view provider, std::string_view extension, std::string_view key,
                                        std::string_view value) {
    if (provider != BeautyProvider || extension != BeautyExtension) {
        return ChannelError::InvalidArgument;
    }
    // The effect need not be switched on for this; it is enough that its provider was loaded.
    if (!_impl->beautyLoaded) {
        return ChannelError::NotInitialised;
    }
    return _impl->shared->beauty.SetProperty(key, value);
}

std::shared_ptr<const VideoFrame> ChannelEngine::LatestVideoFrame(std::uint32_t uid) const {
    auto& shared = *_impl->shared;
    // Uid 0 stands for the local camera. For others the main link is asked before the second, and
    // a user without a decoded picture is passed over; null means there is none. The returned
    // pointer keeps its frame out of OnVideo's reuse until the caller drops it.
    if (uid == 0) {
        std::lock_guard lock(shared.videoMutex);
        return shared.localPicture;
    }
    for (const auto* slot : {&_impl->main, &_impl->ex}) {
        if (const auto& link = *slot) {
            std::lock_guard lock(link->mutex);
            const auto found = link->remotes.find(uid);
            if (found != link->remotes.end() && found->second.picture) {
                return found->second.picture;
            }
        }
    }
    return nullptr;
}

std::vector<RemoteVideoStats> ChannelEngine::RemoteVideo() const {
    std::vector<RemoteVideoStats> stats;
    for (const auto* slot : {&_impl->main, &_impl->ex}) {
        if (const auto& link = *slot) {
            std::lock_guard lock(link->mutex);
            for (const auto& [uid, user] : link->remotes) {
                // The three counts need not add up: a well-formed picture that arrives while
                // pictures are switched off counts as received alone, and a malformed one as
                // dropped alone.
                stats.push_back({.uid = uid,
                                 .receivedFrames = user.videoReceived,
                                 .decodedFrames = user.videoDecoded,
                                 .droppedFrames = user.videoDropped});
            }
        }
    }
    return stats;
}

}  // namespace Ulvane::Platform
