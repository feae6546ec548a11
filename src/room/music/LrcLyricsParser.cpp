#include "room/music/LrcLyricsParser.h"

#include "platform/base/Log.h"
#include "room/music/LyricsFormatException.h"
#include "room/music/LyricsSyntax.h"
#include "room/music/LyricsText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

}  // namespace

LyricsModel LrcLyricsParser::Parse(const std::filesystem::path& lrcPath, double duration) {
    const auto lines = LyricsText::ReadLines(lrcPath);
    LyricsModel model;
    std::optional<LyricsLineModel> held;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        if (auto meta = LyricsSyntax::MatchMeta(line)) {
            model.metas.push_back(std::move(*meta));
            continue;
        }
        try {
            auto parsed = ParseLine(line);
            if (held) {
                held->duration = Difference(parsed.start, held->start);
                model.lines.push_back(std::move(*held));
            }
            held = std::move(parsed);
        } catch (const LyricsFormatException& error) {
            Platform::Log::Info("LRC line {} skipped: {}: \"{}\"", i + 1, error.Message(), LyricsSyntax::Excerpt(line));
        }
    }
    if (held) {
        held->duration = Difference(SongEnd(duration), held->start);
        model.lines.push_back(std::move(*held));
    }
    return model;
}

bool LrcLyricsParser::IsMeta(std::string_view line) {
    return LyricsSyntax::MatchMeta(line).has_value();
}

LyricsLineModel LrcLyricsParser::ParseLine(std::string_view line) {
    const auto colon = line.empty() || line.front() != '[' ? std::string_view::npos : line.find(':', 1);
    const auto close = colon == std::string_view::npos ? colon : line.find(']', colon + 1);
    if (close == std::string_view::npos) {
        throw LyricsFormatException("no leading time tag");
    }
    const auto minutes = line.substr(1, colon - 1);
    const auto seconds = line.substr(colon + 1, close - colon - 1);
    auto start = LyricsSyntax::Multiply(LyricsSyntax::ParseInt32(minutes), 60000);
    if (const auto split = seconds.find(':'); split != std::string_view::npos) {
        // [mm:ss:xx]: the last piece counts as whole ms, as such files mean it.
        const auto rest = seconds.substr(split + 1);
        const auto milliseconds = rest.substr(0, rest.find(':'));
        start =
            LyricsSyntax::Add(start, LyricsSyntax::Multiply(LyricsSyntax::ParseInt32(seconds.substr(0, split)), 1000));
        start = LyricsSyntax::Add(start, LyricsSyntax::ParseInt32(milliseconds));
    } else {
        start = LyricsSyntax::Add(start, LyricsSyntax::ParseSecondsAsMilliseconds(seconds));
    }
    auto text = std::string(line.substr(line.rfind(']') + 1));
    return LyricsLineModel{.start = start,
                           .duration = 0,
                           .lyrics = text,
                           .words = List<LyricsWordModel>{{.start = 0, .duration = 0, .word = text}}};
}

}  // namespace Ulvane
