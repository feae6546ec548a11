#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Ulvane::Platform {

// What the channel's calls answer: 0, or one of these negative codes.
namespace ChannelError {
inline constexpr int Ok = 0;
inline constexpr int Failed = -1;
inline constexpr int InvalidArgument = -2;  // an empty or unusable channel name, user id 0, a bad stream id
inline constexpr int NotInitialised = -7;
inline constexpr int NotJoined = -8;  // the call needs a joined connection
inline constexpr int AlreadyJoined = -17;
inline constexpr int TooLarge = -114;  // a data-stream message over the limit
inline constexpr int TooManyStreams = -115;
}  // namespace ChannelError

enum class ClientRole { Broadcaster = 1, Audience = 2 };

// One connection to a channel: the channel's name and the local user id on it.
struct ChannelConnection {
    std::string channelId;
    std::uint32_t localUid = 0;
    bool operator==(const ChannelConnection&) const = default;
};

// What a connection publishes and receives. A member left empty keeps its current value, so
// an update names only what changes; at a join the empty ones take the defaults in brackets.
struct ChannelMediaOptions {
    std::optional<bool> publishMicrophone;   // [true]
    std::optional<bool> publishMediaPlayer;  // [false] the published track of `mediaPlayerId`
    std::optional<int> mediaPlayerId;        // [0, none]
    std::optional<bool> autoSubscribeAudio;  // [true] play the other users' sound
    std::optional<ClientRole> clientRole;    // [Audience] an audience never publishes sound
    std::optional<bool> publishCameraTrack;  // [false] the camera, once video is enabled; never as audience
    std::optional<bool> autoSubscribeVideo;  // [true] receive the other users' pictures
};

// How the camera is encoded. `width` × `height` in pixels (made even), `frameRate` in frames
// a second, `bitrate` and `minBitrate` in kbit/s. A fixed orientation turns the size: the
// longer side is the height in portrait and the width in landscape.
enum class OrientationMode { Adaptive = 0, FixedLandscape = 1, FixedPortrait = 2 };
enum class DegradationPreference { MaintainQuality = 0, MaintainFramerate = 1, Balanced = 2 };
enum class VideoMirrorMode { Auto = 0, Enabled = 1, Disabled = 2 };
struct VideoEncoderConfiguration {
    int width = 640;
    int height = 360;
    int frameRate = 15;
    int bitrate = 910;
    int minBitrate = 1;
    OrientationMode orientationMode = OrientationMode::Adaptive;
    DegradationPreference degradationPreference = DegradationPreference::MaintainFramerate;
    VideoMirrorMode mirrorMode = VideoMirrorMode::Auto;  // kept; a file camera needs no mirroring
};

// Whose picture a video surface shows.
enum class VideoSourceType { CameraPrimary = 0, Remote = 1 };

enum class ChannelConnectionState { Disconnected = 1, Connecting = 2, Connected = 3, Reconnecting = 4, Failed = 5 };

enum class ChannelStateReason {
    Connecting = 0,
    JoinSuccess = 1,
    Interrupted = 2,  // the link broke; it comes back by itself
    Refused = 3,      // the broker turned the user id or token down
    JoinFailed = 4,   // the broker cannot be reached
    Rejoined = 5,
    Left = 6,
    TokenExpired = 7,
};

enum class UserOfflineReason { Quit = 0, Dropped = 1 };

struct AudioVolumeInfo {
    std::uint32_t uid = 0;  // 0 is the local microphone
    int volume = 0;         // 0..255
    bool operator==(const AudioVolumeInfo&) const = default;
};

// How a remote user's sound is doing on this device; for diagnostics and tests.
struct RemoteAudioStats {
    std::uint32_t uid = 0;
    std::uint64_t receivedFrames = 0;  // well-formed frames taken in
    std::uint64_t droppedFrames = 0;   // malformed, oversized or of an unknown kind
    std::uint64_t gapFrames = 0;       // made up or silent after playing began
    bool muted = false;
};

// How a remote user's pictures are doing on this device; for diagnostics and tests.
struct RemoteVideoStats {
    std::uint32_t uid = 0;
    std::uint64_t receivedFrames = 0;  // packets taken in
    std::uint64_t decodedFrames = 0;   // pictures shown
    std::uint64_t droppedFrames = 0;   // malformed, undecodable, or before the first key frame
};

}  // namespace Ulvane::Platform
