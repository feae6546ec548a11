#pragma once
#include <cstdint>

namespace Ulvane {

// The lyrics format of a song.
enum class LyricsType : std::int32_t {
    Lrc = 0,  // line-timed
    Krc = 1,  // word-timed
};

}  // namespace Ulvane
