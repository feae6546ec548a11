#pragma once
#include "room/api/ChoosenSongItem.h"
#include "room/music/LyricsModel.h"

#include <cstdint>
#include <optional>

namespace Ulvane {

// The lyric phase of a song at a play position, which the stage turns into the singer's cues.
enum class LyricsState { None = 0, BeforeFirstLine = 1, Singing = 2, Break = 3, AfterLastLine = 4 };

// The phase at `position` (ms). A song with id 0 or `song_type` 3 runs by time alone; any other
// song, or none, by the lines of `lyrics`: none without lyrics lines (the phase is unknown).
// A gap of 5000 ms or more between two lines is a `Break`; a position inside any line,
// the last included, is `Singing`.
std::optional<LyricsState> LyricsStateAt(const std::optional<ChoosenSongItem>& song, const LyricsModel* lyrics,
                                         std::int64_t position);

}  // namespace Ulvane
