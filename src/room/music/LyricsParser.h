#pragma once
#include "room/api/LyricsType.h"
#include "room/music/LyricsModel.h"

#include <filesystem>

namespace Ulvane {

// Picks the parser of a song's lyrics format. Stateless; runs on the caller's thread.
class LyricsParser {
public:
    // `Krc` parses KRC, any other value LRC. `duration` is the song's length in seconds.
    // Throws std::filesystem::filesystem_error when the file cannot be read.
    static LyricsModel Parse(LyricsType lyricsType, const std::filesystem::path& path, double duration);
};

}  // namespace Ulvane
