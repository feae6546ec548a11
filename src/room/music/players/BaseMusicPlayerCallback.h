#pragma once
#include "room/api/ChoosenSongItem.h"
#include "room/music/LyricsModel.h"

#include <cstdint>

namespace Ulvane {

// What an accompaniment player tells its observer, the song stage. Every call comes on the
// main thread; times are ms. A destroyed player calls nothing more.
class BaseMusicPlayerCallback {
public:
    virtual ~BaseMusicPlayerCallback() = default;

    // Preparation of a song begins.
    virtual void OnPrepareResource() = 0;
    // The song's files are in the caches and its lyrics are parsed.
    virtual void OnResourceReady(const ChoosenSongItem& choosenSongItem, const LyricsModel& lyricsModel) = 0;
    // The channel's media player started opening the accompaniment.
    virtual void OnMusicOpening() = 0;
    virtual void OnMusicOpenCompleted(std::int64_t duration) = 0;
    // The media player failed; its error code (`Platform::MediaPlayerError`).
    virtual void OnMusicOpenError(int error) = 0;
    // The song plays; for a listener, the lyrics follow the singer from now on.
    virtual void OnMusicPlaying() = 0;
    virtual void OnMusicPause() = 0;
    virtual void OnMusicStop() = 0;
    // The local playback reached its end.
    virtual void OnMusicCompleted() = 0;
    // The position the lyrics show, every 50 ms while one is known.
    virtual void OnMusicPositionChanged(std::int64_t position) = 0;
    // Preparation failed (a download, the lyrics); a retry calls `Prepare` again.
    virtual void OnDownloadError(const ChoosenSongItem& choosenSongItem) = 0;
    // The singer announced the end of the song.
    virtual void OnStreamMusicCompleted() = 0;
};

}  // namespace Ulvane
