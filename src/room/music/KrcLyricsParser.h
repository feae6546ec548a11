#pragma once
#include "room/music/LyricsLineModel.h"
#include "room/music/LyricsModel.h"

#include <filesystem>
#include <string_view>

namespace Ulvane {

// Word-timed lyrics: "[start,duration]<start,duration,0>word..." lines after optional
// "[key:value]" tag lines. Stateless; runs on the caller's thread.
class KrcLyricsParser {
public:
    // Reads and parses the file; `duration` is not used. Bad lines are logged and skipped.
    // Throws std::filesystem::filesystem_error when the file cannot be read.
    static LyricsModel Parse(const std::filesystem::path& krcPath, double duration);

    static bool IsMeta(std::string_view line);

    // The line's time from its first "[start,duration]" tag; its words from the
    // "<start,duration,0>word" tags up to the next such line tag. Word tags with another third
    // number, and text before the first word tag, are dropped. Throws LyricsFormatException for
    // a line without a line tag or with a bad number.
    static LyricsLineModel ParseLine(std::string_view line);
};

}  // namespace Ulvane
