/*
 * Sends each lyrics file to the KRC or LRC parser according to its type, passing path and duration
 * on unchanged.
 */
#include "room/music/LyricsParser.h"

#include "room/music/KrcLyricsParser.h"
#include "room/music/LrcLyricsParser.h"

namespace Ulvane {

LyricsModel LyricsParser::Parse(LyricsType lyricsType, const std::filesystem::path& path, double duration) {
    if (lyricsType == LyricsType::Krc) {
        return KrcLyricsParser::Parse(path, duration);
    }
    return LrcLyricsParser::Parse(path, duration);
}

}  // namespace Ulvane
