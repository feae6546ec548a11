#pragma once
#include "foundation/Model.h"
#include "room/music/LyricsWordModel.h"

#include <cstdint>
#include <string>

namespace Ulvane {

// One lyric line. `duration` may be 0 or negative when the file's times run backwards.
struct LyricsLineModel {
    std::int32_t start = 0;       // ms from the start of the song
    std::int32_t duration = 0;    // ms
    std::string lyrics;           // the text as shown
    List<LyricsWordModel> words;  // in file order
};
ULVANE_RECORD(LyricsLineModel, start, duration, lyrics, words)

}  // namespace Ulvane
