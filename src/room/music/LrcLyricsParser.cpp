#include "room/music/LrcLyricsParser.h"

#include "platform/base/Log.h"
#include "room/music/LyricsFormatException.h"
#include "room/music/LyricsSyntax.h"
#include "room/music/LyricsText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane {

namespace {

// a − b, held to 32 bits: a file's times may lie anywhere in the range.
std::int32_t Difference(std::int32_t a, std::int32_t b) {
    const auto difference = std::int64_t{a} - b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The song's end in ms, truncated toward zero; a length that is not a number ends at 0.
std::int32_t SongEnd(double duration) {
    const double milliseconds = std::trunc(duration * 1000);
    if (std::isnan(milliseconds)) {
        return 0;
    }
    return static_cast<std::int32_t>(std::clamp<double>(milliseconds, std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max()));
}

// The time of a tag "[mm:ss.xx]" at the start of `line`, which then moves past it. A tag that
// does not read as a time is text and stays, unless `strict` asks for the reason.
std::optional<std::int32_t> TimeTag(std::string_view& line, bool strict = false) {
    const auto colon = line.empty() || line.front() != '[' ? std::string_view::npos : line.find(':', 1);
    const auto close = colon == std::string_view::npos ? colon : line.find(']', colon + 1);
    if (close == std::string_view::npos) {
        if (strict) {
            throw LyricsFormatException("no leading time tag");
        }
        return std::nullopt;
    }
    try {
        const auto minutes = line.substr(1, colon - 1);
        const auto seconds = line.substr(colon + 1, close - colon - 1);
        auto start = LyricsSyntax::Multiply(LyricsSyntax::ParseInt32(minutes), 60000);
        if (const auto split = seconds.find(':'); split != std::string_view::npos) {
            // [mm:ss:xx]: the last piece counts as whole ms, as such files mean it.
            const auto rest = seconds.substr(split + 1);
            const auto milliseconds = rest.substr(0, rest.find(':'));
            start = LyricsSyntax::Add(start,
                                      LyricsSyntax::Multiply(LyricsSyntax::ParseInt32(seconds.substr(0, split)), 1000));
            start = LyricsSyntax::Add(start, LyricsSyntax::ParseInt32(milliseconds));
        } else {
            // Some editors write the decimal comma: [mm:ss,xx].
            std::string decimal(seconds);
            std::ranges::replace(decimal, ',', '.');
            start = LyricsSyntax::Add(start, LyricsSyntax::ParseSecondsAsMilliseconds(decimal));
        }
        line.remove_prefix(close + 1);
        return start;
    } catch (const LyricsFormatException&) {
        if (strict) {
            throw;
        }
        return std::nullopt;
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `text` starts with a word time tag "<mm:ss.xx>" (or ":" or "," before the
// hundredths); its length, or 0.
std::size_t WordTagLength(std::string_view text) {
    std::size_t at = 1;
    const auto digits = [&] {
        const auto from = at;
        while (at < text.size() && IsDigit(text[at])) {
            ++at;
        }
        return at > from;
    };
    if (text.empty() || text.front() != '<' || !digits() || at >= text.size() || text[at++] != ':' || !digits()) {
        return 0;
    }
    if (at < text.size() && (text[at] == '.' || text[at] == ':' || text[at] == ',')) {
        ++at;
        if (!digits()) {
            return 0;
        }
    }
    return at < text.size() && text[at] == '>' ? at + 1 : 0;
}

// The text without the word timing of enhanced files, which this format never highlights.
std::string WithoutWordTags(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const auto length = WordTagLength(text.substr(i)); length > 0) {
            i += length;
        } else {
            result += text[i++];
        }
    }
    return result;
}

}  // namespace

LyricsModel LrcLyricsParser::Parse(const std::filesystem::path& lrcPath, double duration) {
    const auto lines = LyricsText::ReadLines(lrcPath);
    LyricsModel model;
    std::vector<LyricsLineModel> timed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        if (auto meta = LyricsSyntax::MatchMeta(line)) {
            model.metas.push_back(std::move(*meta));
            continue;
        }
        try {
            for (auto& parsed : ParseLines(line)) {
                timed.push_back(std::move(parsed));
            }
        } catch (const LyricsFormatException& error) {
            Platform::Log::Info("LRC line {} skipped: {}: \"{}\"", i + 1, error.Message(), LyricsSyntax::Excerpt(line));
        }
    }
    // Files group a repeated chorus on one line, so times come out of order. Equal times keep
    // file order (the index breaks the tie).
    std::vector<std::size_t> order(timed.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
        return std::pair(timed[a].start, a) < std::pair(timed[b].start, b);
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto& line = timed[order[i]];
        line.duration = Difference(i + 1 < order.size() ? timed[order[i + 1]].start : SongEnd(duration), line.start);
        model.lines.push_back(std::move(line));
    }
    return model;
}

bool LrcLyricsParser::IsMeta(std::string_view line) {
    return LyricsSyntax::MatchMeta(line).has_value();
}

LyricsLineModel LrcLyricsParser::ParseLine(std::string_view line) {
    return std::move(ParseLines(line).front());
}

std::vector<LyricsLineModel> LrcLyricsParser::ParseLines(std::string_view line) {
    std::vector<std::int32_t> starts;
    auto rest = line;
    while (true) {
        auto start = TimeTag(rest);
        if (!start) {
            break;
        }
        starts.push_back(*start);
    }
    if (starts.empty()) {
        // Says why the first tag does not read.
        (void)TimeTag(rest, true);
    }
    const auto text = WithoutWordTags(rest);
    std::vector<LyricsLineModel> lines;
    for (const auto start : starts) {
        lines.push_back({.start = start,
                         .duration = 0,
                         .lyrics = text,
                         .words = List<LyricsWordModel>{{.start = 0, .duration = 0, .word = text}}});
    }
    return lines;
}

}  // namespace Ulvane
