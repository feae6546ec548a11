#pragma once
#include "platform/channel/IChannelEngine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane::Testing {

class FakeChannelEngine;

// An in-process stand-in for the channel's broker, for module tests: engines made here join
// with the tokens added here, see each other join and leave, and exchange data messages in
// order. Everything they are told waits for their `Update`, as from the real engine. Sound is
// not carried; the hub says instead who publishes what. Main thread only.
class FakeChannelHub {
public:
    FakeChannelHub();
    ~FakeChannelHub();

    void AddAccount(std::uint32_t uid, std::string token);
    // The engine may outlive the hub; it then stays disconnected.
    std::unique_ptr<FakeChannelEngine> NewEngine();

    // Breaks every link (`Reconnecting`) or brings it back (`Connected`, rejoined).
    void SetOnline(bool online);
    // Tells the connection of `uid` that its token will expire; `expire` ends it as expired.
    void WarnTokenExpiry(std::uint32_t uid);
    void ExpireToken(std::uint32_t uid);

    // What a joined user sends now: a broadcaster that is not muted and whose options say so.
    bool PublishesMicrophone(std::uint32_t uid) const;
    bool PublishesMediaPlayer(std::uint32_t uid) const;
    // A broadcaster with video enabled whose options publish the camera.
    bool PublishesCamera(std::uint32_t uid) const;
    // The token a user's connection holds now (the latest renewal); empty when not joined.
    std::string TokenOf(std::uint32_t uid) const;

    struct Core;

private:
    std::shared_ptr<Core> _core;
};

// An engine of a `FakeChannelHub`, made by the hub; follows `Platform::IChannelEngine`. Its
// mixer, microphone and media players are real but no device runs them.
class FakeChannelEngine final : public Platform::IChannelEngine {
public:
    struct State;
    explicit FakeChannelEngine(std::shared_ptr<State> state);
    ~FakeChannelEngine() override;

    int Initialise(Platform::ChannelSettings settings) override;
    void SetEventHandler(std::weak_ptr<Platform::IChannelEventHandler> handler) override;
    void Update() override;
    int JoinChannel(std::string token, std::string channelId, std::uint32_t uid,
                    Platform::ChannelMediaOptions options) override;
    int LeaveChannel() override;
    int JoinChannelEx(std::string token, Platform::ChannelConnection connection,
                      Platform::ChannelMediaOptions options) override;
    int LeaveChannelEx(const Platform::ChannelConnection& connection) override;
    int SetClientRole(Platform::ClientRole role) override;
    int UpdateChannelMediaOptions(const Platform::ChannelMediaOptions& options) override;
    int UpdateChannelMediaOptionsEx(const Platform::ChannelMediaOptions& options,
                                    const Platform::ChannelConnection& connection) override;
    int RenewToken(std::string token) override;
    int MuteRemoteAudioStream(std::uint32_t uid, bool mute) override;
    int MuteAllRemoteAudioStreams(bool mute) override;
    int MuteLocalAudioStream(bool mute) override;
    int CreateDataStream(int* streamId, bool syncWithAudio, bool ordered) override;
    int SendStreamMessage(int streamId, std::span<const std::uint8_t> data) override;
    int EnableAudioVolumeIndication(int intervalMs, int smooth, bool reportVad) override;
    Platform::MediaPlayer* CreateMediaPlayer() override;
    void DestroyMediaPlayer(Platform::MediaPlayer* player) override;
    Platform::MicrophonePath& Microphone() override;
    Platform::Mixer& Output() override;
    Platform::ChannelConnectionState ConnectionState() const override;
    std::vector<Platform::RemoteAudioStats> RemoteAudio() const override;
    int EnableVideo() override;
    int DisableVideo() override;
    int StartPreview() override;
    int StopPreview() override;
    int SetVideoEncoderConfiguration(const Platform::VideoEncoderConfiguration& config) override;
    int LoadExtensionProvider(std::string_view path) override;
    int EnableExtension(std::string_view provider, std::string_view extension, bool enable) override;
    int SetExtensionProperty(std::string_view provider, std::string_view extension, std::string_view key,
                             std::string_view value) override;
    // Pictures are not carried: always null.
    std::shared_ptr<const Platform::VideoFrame> LatestVideoFrame(std::uint32_t uid) const override;
    std::vector<Platform::RemoteVideoStats> RemoteVideo() const override;

    // The video calls in the order made, as "EnableVideo", "StartPreview",
    // "SetExtensionProperty htSetBeauty {...}", with what they answered after " = ".
    const std::vector<std::string>& VideoCalls() const;
    const std::optional<Platform::VideoEncoderConfiguration>& EncoderConfiguration() const;
    bool VideoEnabled() const;

    // Whether this engine plays `uid` muted now.
    bool IsRemoteMuted(std::uint32_t uid) const;

private:
    std::shared_ptr<State> _state;
};

}  // namespace Ulvane::Testing
