/*
 * Maps a playback position to a lyric phase without keeping any state, so the caller must compare
 * results to notice a change. Timed songs go by fixed limits, the rest by their lines, and an
 * empty result means there is nothing to judge by.
 */
#include "room/music/stage/LyricsState.h"

namespace Ulvane {
namespace {

constexpr std::int64_t TimedSingingStart = 8000;
constexpr std::int64_t TimedSongEnd = 299'999;
constexpr std::int64_t BreakGap = 5000;

std::int64_t EndOf(const LyricsLineModel& line) {
    return static_cast<std::int64_t>(line.start) + line.duration;
}

}  // namespace

std::optional<LyricsState> LyricsStateAt(const std::optional<ChoosenSongItem>& song, const LyricsModel* lyrics,
                                         std::int64_t position, bool lastLineSings) {
    // Lyrics are not looked at here: 7999 ms is before the first line, 8000 sings, 299999 is after
    // the last.
    if (song && (song->song.id == 0 || song->song.song_type == 3)) {
        if (position < TimedSingingStart) {
            return LyricsState::BeforeFirstLine;
        }
        return position < TimedSongEnd ? LyricsState::Singing : LyricsState::AfterLastLine;
    }
    if (lyrics == nullptr || lyrics->lines.empty()) {
        return std::nullopt;
    }
    const auto& lines = lyrics->lines;
    if (position < lines[0].start) {
        return LyricsState::BeforeFirstLine;
    }
    if (position >= EndOf(lines[lines.size() - 1])) {
        return LyricsState::AfterLastLine;
    }
    for (std::size_t index = 0; index + 1 < lines.size(); ++index) {
        const auto& line = lines[index];
        const auto& next = lines[index + 1];
        if (line.start <= position && position < EndOf(line)) {
            return LyricsState::Singing;
        }
        if (EndOf(line) <= position && position < next.start) {
            // A line ending at 10000 with the next at 15000 gives Break for the whole gap; a next
            // start at 14999 keeps it Singing.
            return next.start - EndOf(line) >= BreakGap ? LyricsState::Break : LyricsState::Singing;
        }
    }
    // Inside the last line (or in a stretch that no pair covers, as in unsorted lyrics).
    const auto& last = lines[lines.size() - 1];
    if (lastLineSings && last.start <= position && position < EndOf(last)) {
        return LyricsState::Singing;
    }
    return LyricsState::None;
}

}  // namespace Ulvane
