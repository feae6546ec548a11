#pragma once
#include "platform/channel/ChannelSettings.h"
#include "platform/channel/ChannelTypes.h"
#include "platform/channel/IChannelEventHandler.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

class MediaPlayer;
struct VideoFrame;
class MicrophonePath;
class Mixer;

// The real-time channel: one main connection and at most one second connection (another user
// id in the same channel, as a chorus lead's music), the sound device behind them, media
// players whose played sound can be published, and one ordered data stream delivered in step
// with its sender's sound.
//
// Main thread only. Calls answer 0 or a negative `ChannelError` at once; what happens later
// arrives as events, which the engine queues and hands to its handler in `Update`, once a
// frame. Each connection keeps itself connected until left. An audience publishes no sound
// whatever its media options say. Destroying the engine leaves every connection; no event follows.
//
// Video is a track of its own per connection beside the sound: the camera (a file, or a moving
// test picture without one) runs while video is enabled and a preview or a publishing
// connection wants it, goes through the enabled video extension, is encoded as configured and
// is published by a broadcaster whose options publish the camera. Other users' pictures are
// received without enabling anything (`autoSubscribeVideo`), decoded and kept, the latest one
// per user, for video surfaces.
class IChannelEngine {
public:
    virtual ~IChannelEngine() = default;

    // Takes the settings and starts the sound device; touches no network yet.
    virtual int Initialise(ChannelSettings settings) = 0;
    // Held weakly; one at a time.
    virtual void SetEventHandler(std::weak_ptr<IChannelEventHandler> handler) = 0;
    // Once a frame: hands over the queued events, the data messages whose sound has been
    // played, and the media players' events.
    virtual void Update() = 0;

    // Joins `channelId` as `uid` (not 0) with the back end's token. Options left empty take
    // their defaults. `OnJoinChannelSuccess` or a `Failed` state follows.
    virtual int JoinChannel(std::string token, std::string channelId, std::uint32_t uid,
                            ChannelMediaOptions options) = 0;
    // Leaves the main connection (and the second one); `OnLeaveChannel` follows.
    virtual int LeaveChannel() = 0;
    // The second connection, with its own user id and token; events name its connection.
    virtual int JoinChannelEx(std::string token, ChannelConnection connection, ChannelMediaOptions options) = 0;
    virtual int LeaveChannelEx(const ChannelConnection& connection) = 0;

    virtual int SetClientRole(ClientRole role) = 0;
    // Changes only the members that are set, on the main connection or the named one.
    virtual int UpdateChannelMediaOptions(const ChannelMediaOptions& options) = 0;
    virtual int UpdateChannelMediaOptionsEx(const ChannelMediaOptions& options,
                                            const ChannelConnection& connection) = 0;
    // The main connection's new token; the expiry starts again.
    virtual int RenewToken(std::string token) = 0;

    // Stops (or resumes) playing one remote user, or all of them; kept across their rejoins.
    virtual int MuteRemoteAudioStream(std::uint32_t uid, bool mute) = 0;
    virtual int MuteAllRemoteAudioStreams(bool mute) = 0;
    // Stops (or resumes) publishing any sound on every connection.
    virtual int MuteLocalAudioStream(bool mute) = 0;

    // The main connection's data stream: `*streamId` gets an id that is never 0. Messages are
    // ordered; with `syncWithAudio` a receiver gets each one when it plays the sender's sound
    // of the moment it was sent.
    virtual int CreateDataStream(int* streamId, bool syncWithAudio, bool ordered) = 0;
    virtual int SendStreamMessage(int streamId, std::span<const std::uint8_t> data) = 0;

    // Reports volumes every `intervalMs` (0 stops them).
    virtual int EnableAudioVolumeIndication(int intervalMs, int smooth, bool reportVad) = 0;

    // A player that plays into the device; the engine owns it until `DestroyMediaPlayer` or its
    // own end. A connection whose options name its id and publish it sends what it plays.
    virtual MediaPlayer* CreateMediaPlayer() = 0;
    virtual void DestroyMediaPlayer(MediaPlayer* player) = 0;

    // The microphone (volume, voice preset, in-ear monitoring, recording) and the output mix.
    virtual MicrophonePath& Microphone() = 0;
    virtual Mixer& Output() = 0;

    virtual ChannelConnectionState ConnectionState() const = 0;
    virtual std::vector<RemoteAudioStats> RemoteAudio() const = 0;

    // The local camera track on or off (off also stops the preview and what is published).
    virtual int EnableVideo() = 0;
    virtual int DisableVideo() = 0;
    // The camera runs for the local picture even when nothing is published.
    virtual int StartPreview() = 0;
    virtual int StopPreview() = 0;
    // Sizes below 16 or above 4096 a side, rates outside 1..60 and bit rates below 1 are
    // refused with `InvalidArgument`; the next picture uses the new configuration.
    virtual int SetVideoEncoderConfiguration(const VideoEncoderConfiguration& config) = 0;

    // Video extensions: the engine's own filters, offered by provider name. Loading names a
    // provider the engine carries ("FaceBeautyExtension" offers "FaceBeauty" / "BeautyEffect");
    // no code is loaded from outside. Unknown names answer `InvalidArgument`; properties of an
    // extension that is not enabled answer `NotInitialised`; a property the extension refuses
    // answers its code.
    virtual int LoadExtensionProvider(std::string_view path) = 0;
    virtual int EnableExtension(std::string_view provider, std::string_view extension, bool enable) = 0;
    virtual int SetExtensionProperty(std::string_view provider, std::string_view extension, std::string_view key,
                                     std::string_view value) = 0;

    // The latest picture of `uid` (0: the local camera after its extensions), or null while
    // there is none. The frame is never changed afterwards; a newer one is a new object.
    virtual std::shared_ptr<const VideoFrame> LatestVideoFrame(std::uint32_t uid) const = 0;
    virtual std::vector<RemoteVideoStats> RemoteVideo() const = 0;
};

}  // namespace Ulvane::Platform
