#pragma once
#include "platform/channel/IChannelEngine.h"

#include <memory>
#include <string>

namespace Ulvane::Platform {

class AudioDevice;

// The channel over an MQTT broker (`ChannelTopics` for the scheme). Each connection is a
// broker session of its own, as "channel-<uid>" with the token as password. One sender thread
// takes 20 ms of the microphone (and of a published media player), encodes it per connection
// with Opus and publishes it at QoS 0; the data stream goes at QoS 1, numbered and tagged with
// the sender's sound frame of the moment. Receiving runs on each session's network thread,
// into a `VoiceSource` per remote user in the output mixer; everything the owner hears is
// queued for `Update`. Presence is a heartbeat on each user's presence topic. A camera thread
// captures, filters, encodes (H.264) and publishes pictures at QoS 0; received pictures are
// decoded on the network thread, and a newcomer or a new connection asks for a key frame.
class ChannelEngine final : public IChannelEngine {
public:
    // Owns `device` and starts it at `Initialise`; null plays and captures nothing. The camera
    // is `cameraFile` played in a loop, or a moving test picture when it is empty or unusable.
    explicit ChannelEngine(std::unique_ptr<AudioDevice> device, std::string cameraFile = {});
    ChannelEngine(const ChannelEngine&) = delete;
    ChannelEngine& operator=(const ChannelEngine&) = delete;
    ~ChannelEngine() override;

    int Initialise(ChannelSettings settings) override;
    void SetEventHandler(std::weak_ptr<IChannelEventHandler> handler) override;
    void Update() override;
    int JoinChannel(std::string token, std::string channelId, std::uint32_t uid, ChannelMediaOptions options) override;
    int LeaveChannel() override;
    int JoinChannelEx(std::string token, ChannelConnection connection, ChannelMediaOptions options) override;
    int LeaveChannelEx(const ChannelConnection& connection) override;
    int SetClientRole(ClientRole role) override;
    int UpdateChannelMediaOptions(const ChannelMediaOptions& options) override;
    int UpdateChannelMediaOptionsEx(const ChannelMediaOptions& options, const ChannelConnection& connection) override;
    int RenewToken(std::string token) override;
    int MuteRemoteAudioStream(std::uint32_t uid, bool mute) override;
    int MuteAllRemoteAudioStreams(bool mute) override;
    int MuteLocalAudioStream(bool mute) override;
    int CreateDataStream(int* streamId, bool syncWithAudio, bool ordered) override;
    int SendStreamMessage(int streamId, std::span<const std::uint8_t> data) override;
    int EnableAudioVolumeIndication(int intervalMs, int smooth, bool reportVad) override;
    MediaPlayer* CreateMediaPlayer() override;
    void DestroyMediaPlayer(MediaPlayer* player) override;
    MicrophonePath& Microphone() override;
    Mixer& Output() override;
    ChannelConnectionState ConnectionState() const override;
    std::vector<RemoteAudioStats> RemoteAudio() const override;
    int EnableVideo() override;
    int DisableVideo() override;
    int StartPreview() override;
    int StopPreview() override;
    int SetVideoEncoderConfiguration(const VideoEncoderConfiguration& config) override;
    int LoadExtensionProvider(std::string_view path) override;
    int EnableExtension(std::string_view provider, std::string_view extension, bool enable) override;
    int SetExtensionProperty(std::string_view provider, std::string_view extension, std::string_view key,
                             std::string_view value) override;
    std::shared_ptr<const VideoFrame> LatestVideoFrame(std::uint32_t uid) const override;
    std::vector<RemoteVideoStats> RemoteVideo() const override;

    struct Shared;  // what the network and sender threads share; internal
    struct Link;    // one connection; internal
    struct Impl;    // the main thread's state; internal

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace Ulvane::Platform
