#pragma once
#include "room/music/LyricsLineModel.h"
#include "room/music/LyricsModel.h"

#include <filesystem>
#include <string_view>

namespace Ulvane {

// Line-timed lyrics: "[mm:ss.xx]text" lines after optional "[key:value]" tag lines. Stateless;
// runs on the caller's thread.
class LrcLyricsParser {
public:
    // Reads and parses the file. A line lasts until the next line that parses, in file order
    // (no sorting: times that run backwards give zero or negative durations); the last one until
    // the song's end, `duration` seconds truncated to ms. Tags are collected, never applied.
    // Bad lines are logged and skipped. Throws std::filesystem::filesystem_error when the file
    // cannot be read.
    static LyricsModel Parse(const std::filesystem::path& lrcPath, double duration);

    static bool IsMeta(std::string_view line);

    // One line with one untimed word, `duration` 0 (Parse sets it). "[01:02.50]" is 62500 ms;
    // "[01:02:50]" adds its last piece as ms: 62050. The text follows the line's last "]".
    // Throws LyricsFormatException for a line without a leading time tag or with a bad number.
    static LyricsLineModel ParseLine(std::string_view line);
};

}  // namespace Ulvane
