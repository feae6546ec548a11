#pragma once
#include <cstdint>

namespace Ulvane::Platform {

enum class MediaPlayerState { Idle, Opening, OpenCompleted, Playing, Paused, PlaybackCompleted, Stopped, Failed };

enum class MediaPlayerError { None, InvalidArguments, FileNotFound, NoAudio, CodecNotSupported, SeekFailed };

const char* ToString(MediaPlayerState state);
const char* ToString(MediaPlayerError error);

// What a media player tells its owner, always on the main thread, from `MediaPlayer::Update`.
class MediaPlayerObserver {
public:
    virtual ~MediaPlayerObserver() = default;
    // `error` is `None` except with `Failed`.
    virtual void OnStateChanged(MediaPlayerState state, MediaPlayerError error) = 0;
    // Once a frame while playing: ms from the file's start of the last sample played.
    virtual void OnPositionChanged(std::int64_t positionMs) = 0;
    // The last sample has been played; follows the `PlaybackCompleted` state.
    virtual void OnCompleted() = 0;
};

}  // namespace Ulvane::Platform
