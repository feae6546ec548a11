#pragma once
#include "room/music/LyricsLineModel.h"
#include "room/music/LyricsModel.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace Ulvane {

// Line-timed lyrics: "[mm:ss.xx]text" lines after optional "[key:value]" tag lines. Stateless;
// runs on the caller's thread.
class LrcLyricsParser {
public:
    // Reads and parses the file. A line with several time tags shows at each of them; the lines
    // are then ordered by time, equal times in file order. Each lasts until the next one; the
    // last until the song's end, `duration` seconds truncated to ms. Tags are collected, never
    // applied. Bad lines are logged and skipped. Throws std::filesystem::filesystem_error when
    // the file cannot be read.
    static LyricsModel Parse(const std::filesystem::path& lrcPath, double duration);

    static bool IsMeta(std::string_view line);

    // One line with one untimed word, `duration` 0 (Parse sets it), at the first of its time
    // tags. "[01:02.50]" and "[01:02,50]" are 62500 ms; "[01:02:50]" adds its last piece as
    // ms: 62050. The text is all that follows the leading time tags, brackets included, less
    // any word time tags ("<00:12.34>"). Throws LyricsFormatException for a line without a
    // leading time tag or with a bad number in it.
    static LyricsLineModel ParseLine(std::string_view line);
    // The same line once for each of its leading time tags, in the order written.
    static std::vector<LyricsLineModel> ParseLines(std::string_view line);
};

}  // namespace Ulvane
