#pragma once
#include "foundation/Async.h"
#include "platform/channel/IChannelEngine.h"
#include "platform/channel/IChannelEventHandler.h"
#include "room/api/TokenChorusRequest.h"
#include "room/core/IRoomChannel.h"
#include "room/core/ISongChannel.h"
#include "room/core/RTCStreamCommandManager.h"
#include "room/core/RTCStreamSender.h"
#include "room/core/RtcConnection.h"
#include "room/core/RtcSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

namespace Platform {
class AudioDevice;
class AudioRecorder;
class MediaPlayer;
}  // namespace Platform

class RoomInfoManager;

// The room's connection to the real-time channel: the engine that carries the singers' voices,
// the media player that plays the accompaniment into the channel, and the one data stream on
// which the players exchange commands. The third manager of a room's managers bundle, made
// after `RoomInfoManager` (which must outlive it). Main thread only.
//
// `Init` sets the engine up and drains its events once a frame, on a timer at
// `RtcSettings::FramePeriodSeconds` owned by the manager; every event method therefore runs on
// the main thread. In a live room (type 4) the live screen owns the engine: nothing is made,
// initialised or joined here, and `SetMediaPlayer` hands the engine and player over.
class RtcManager final : public Platform::IChannelEventHandler,
                         public RTCStreamSender,
                         public ISongChannel,
                         public IRoomChannel {
public:
    // Receiver of the channel's join successes (the main connection's and the second one's).
    class Callback {
    public:
        virtual ~Callback() = default;
        virtual void JoinChannelSuccess(const RtcConnection& connection) = 0;
    };
    // Receiver of the speaker-volume reports: uid 0 is the local microphone; volumes 0..255.
    class AudioVolumeCallback {
    public:
        virtual ~AudioVolumeCallback() = default;
        virtual void OnAudioVolume(const std::vector<Platform::AudioVolumeInfo>& speakers, int totalVolume) = 0;
    };

    // Where tokens come from; an empty one is the back end's request (`GetToken`,
    // `GetChorusToken`). A failure is thrown.
    struct TokenSource {
        std::function<Task<std::string>(std::string channel)> channel;
        std::function<Task<TokenChorusResponse>(std::string channel)> chorus;
    };

    static constexpr std::string_view TempRecordName = "kg_record.aac";

    // `engine` null makes the real engine on the sound card, outside room type 4.
    explicit RtcManager(RoomInfoManager& roomInfoManager, RtcSettings settings = {},
                        std::unique_ptr<Platform::IChannelEngine> engine = nullptr, TokenSource tokens = {});
    RtcManager(const RtcManager&) = delete;
    RtcManager& operator=(const RtcManager&) = delete;
    // Destroys as `Destroy` does.
    ~RtcManager() override;

    // Makes the sound device of every real engine made afterwards (the host's files in place of
    // the sound card, say); none restores the sound card. Main thread, before the room opens.
    static void SetAudioDeviceMaker(std::function<std::unique_ptr<Platform::AudioDevice>()> maker);

    // Null before an engine exists (a live room before its hand-over) and after `Destroy`.
    Platform::IChannelEngine* RtcEngine() const { return _engine; }
    // Null until a successful join (or the hand-over); owned by the engine.
    Platform::MediaPlayer* MediaPlayer() const { return _mediaPlayer; }
    // 0 until the data stream exists.
    int StreamId() const { return _streamId; }
    // The joined channel's name; empty until `JoinChannel` starts.
    const std::string& Channel() const { return _channel; }
    // The data-stream router; null until `Init`.
    RTCStreamCommandManager* CommandManager() const { return _commands.get(); }
    bool IsEarphone() const { return _isEarphone; }

    // Sets the engine up for the environment's application id and broker, makes the router,
    // takes the engine's events and starts draining them each frame. Once; nothing in room
    // type 4 or after `Destroy`.
    void Init();

    // Joins the channel as `uid` (the own account id) with a token from the back end: as
    // broadcaster when `owner` (owner or administrator) or in a private room (type 3), else as
    // audience. Ends once the engine took the join, with the media player made. Fails with the
    // token request's error, or with a BaseException when the engine refuses the join (no
    // media player then). Never resumes when the manager is destroyed first.
    Task<> JoinChannel(std::string channel, bool owner, int uid);

    // Role 1 broadcaster (microphone published when `recordEnable`, accompaniment always),
    // any other role an audience that publishes nothing.
    void SwitchRole(int role, bool recordEnable) override;
    // Publishes, or stops publishing, both the microphone and the accompaniment; the role stays.
    void UpdateRecordEnable(bool enable);
    // While set (a chorus's player, from its making to its end), the accompaniment goes out only
    // on the lead's music connection: `SwitchRole` and `UpdateRecordEnable` keep it off the
    // ordinary one, so that listeners hear the music once.
    void SetMusicOnMusicConnection(bool only) { _musicOnMusicConnection = only; }

    // The second connection to the channel, under the back end's chorus user id, with
    // `options`. Yields the connection; fails with the request's error or a BaseException
    // when the engine refuses it.
    Task<RtcConnection> JoinChannelEx(Platform::ChannelMediaOptions options);
    int LeaveChannelEx(const RtcConnection& connection);

    // Answer the engine's code; -7 (not initialised) without an engine.
    int MuteRemoteAudioStream(std::uint32_t uid, bool mute);
    int MuteAllRemoteAudioStreams(bool mute);
    // The microphone's volume, 0..400 (100 as captured).
    int AdjustRecordingSignalVolume(int volume);
    void EnableInEarMonitoring(bool enabled, int includeAudioFilters) override;
    // 0 off, 1 KTV, 2 vocal concert, 3 studio, 4 phonograph, 5 spacial, 6 ethereal, 7 popular,
    // anything else rhythm and blues.
    int SetAudioEffectPreset(int index) override;

    // The data stream's id, made on first use (ordered, in step with the sound); 0 when it
    // cannot be made, and the next call tries again.
    int GetStreamId();
    // Sends one command; a refusal is logged and not retried.
    template <typename T>
    void SendStreamCommand(std::string_view command, const T& data) {
        if (_commands) {
            _commands->SendStreamCommand(command, data);
        }
    }
    bool SendStreamMessage(std::string_view payload) override;
    // Dropped before `Init`.
    void RegisterCommand(std::string_view name, const std::shared_ptr<RTCStreamCommand>& command);
    void UnRegisterCommand(std::string_view name, const RTCStreamCommand* command);

    // The live room's hand-over; the engine stays its owner's.
    void SetMediaPlayer(Platform::IChannelEngine* rtcengine, Platform::MediaPlayer* mediaplayer);
    // One receiver each, held weakly; a new one replaces the old. In the live room the join
    // receiver goes to the live engine, which does the joining.
    void SetCallback(std::weak_ptr<Callback> callback);
    void SetAudioVolumeCallback(std::weak_ptr<AudioVolumeCallback> callback) { _volumeCallback = std::move(callback); }

    // The microphone into "kg_record.aac" in the module's "tmp" folder. 0 or a negative code.
    int StartAudioRecord();
    int StopAudioRecord();
    void ClearTempAudioRecord();
    // Copies the recording, overwriting, to the room's `kg_record_file_path` under the
    // persistent data folder (an absolute path as it is), or to "kg_record.aac" there when the
    // path is empty; the target's folder is made first. False, logged, when it cannot be copied.
    bool GenerateAudioRecord();
    static std::string TempRecordPath();

    // The back end's tokens; a failed request is thrown.
    static Task<std::string> GetToken(std::string channel);
    static Task<TokenChorusResponse> GetChorusToken(std::string channel);
    // Fetches a new token for `Channel` and renews the engine's; a failure is logged and the
    // old token stays. The expiring token is not used.
    void TokenPrivilegeWillExpire(const std::string& token);

    // An audio route of the host (0 headset, 2 headset without microphone, 5 Bluetooth headset,
    // 10 Bluetooth speaker are earphones; anything else is not).
    void OnAudioRoutingChanged(int routing);

    // Releases the media player, stops taking events, leaves the channel and destroys an owned
    // engine. Once; later calls do nothing. The manager is not used again.
    void Destroy();

    // The engine's events.
    void OnStreamMessage(const RtcConnection& connection, std::uint32_t remoteUid, int streamId,
                         std::span<const std::uint8_t> data, std::uint64_t sentTs) override;
    void OnTokenPrivilegeWillExpire(const RtcConnection& connection, const std::string& token) override;
    void OnJoinChannelSuccess(const RtcConnection& connection, int elapsedMs) override;
    void OnAudioVolumeIndication(const std::vector<Platform::AudioVolumeInfo>& speakers, int totalVolume) override;

private:
    Task<> Join(std::string channel, bool owner, int uid);
    Task<> RenewToken();
    Platform::ChannelMediaOptions PublishOptions(bool microphone, bool player) const;

    RoomInfoManager& _roomInfoManager;
    RtcSettings _settings;
    TokenSource _tokens;
    std::unique_ptr<Platform::IChannelEngine> _ownedEngine;
    Platform::IChannelEngine* _engine = nullptr;
    Platform::MediaPlayer* _mediaPlayer = nullptr;
    std::unique_ptr<Platform::AudioRecorder> _recorder;
    std::unique_ptr<RTCStreamCommandManager> _commands;
    int _streamId = 0;
    std::string _channel;
    std::weak_ptr<Callback> _callback;
    std::weak_ptr<AudioVolumeCallback> _volumeCallback;
    bool _isEarphone = false;
    bool _musicOnMusicConnection = false;
    bool _initialised = false;
    bool _destroyed = false;
    // Hands the engine and the router weak references to this manager without owning it;
    // reset first on destruction, so neither calls into a manager that is going.
    std::shared_ptr<RtcManager> _self;
    Lifetime _lifetime;
};

}  // namespace Ulvane
