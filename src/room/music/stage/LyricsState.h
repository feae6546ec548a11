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
// A gap of 5000 ms or more between two lines is a `Break`, a shorter one `Singing`; a position
// inside a line is `Singing`, except inside the last line without `lastLineSings`, which is
// `None` (the live room's reading).
std::optional<LyricsState> LyricsStateAt(const std::optional<ChoosenSongItem>& song, const LyricsModel* lyrics,
                                         std::int64_t position, bool lastLineSings = true);

}  // namespace Ulvane
