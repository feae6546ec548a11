#pragma once
#include "foundation/Model.h"

#include <cstdint>
#include <string>

namespace Ulvane {

// One timed word of a lyric line.
struct LyricsWordModel {
    std::int32_t start = 0;     // ms from the start of its line
    std::int32_t duration = 0;  // ms; 0: the word is not timed
    std::string word;           // spaces included
};
ULVANE_RECORD(LyricsWordModel, start, duration, word)

}  // namespace Ulvane
