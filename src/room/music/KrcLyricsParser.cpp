/*
 * Turns a lyrics file into metas and timed lines, one text line at a time. Each line is tried as a
 * meta first; otherwise `ParseLine` reads its line tag, then walks the word tags and takes each
 * word's text up to the next "<". A format error costs just the line it occurs in, so the rest of
 * the song still loads. Lines keep file order and the durations written in them.
 */
#include "room/music/KrcLyricsParser.h"

#include "platform/base/Log.h"
#include "room/music/LyricsFormatException.h"
#include "room/music/LyricsSyntax.h"
#include "room/music/LyricsText.h"

namespace Ulvane {

namespace {

constexpr auto None = std::string_view::npos;

// `close` is set only when the whole tag was found, so callers test that field alone.
struct LineTag {
    std::size_t open = None;  // the "["
    std::size_t comma = None;
    std::size_t close = None;  // the "]"
};

// The first "[a,b]" at or after `from`, where `a` holds no "," and `b` no "]". Only the first
// "[" can start one: if it finds no "," and "]" after it, no later "[" does.
LineTag FindLineTag(std::string_view line, std::size_t from) {
    LineTag tag;
    tag.open = line.find('[', from);
    if (tag.open != None) {
        tag.comma = line.find(',', tag.open + 1);
    }
    if (tag.comma != None) {
        tag.close = line.find(']', tag.comma + 1);
    }
    return tag;
}

// Returns `at` unchanged when no digit stands there, which is how `MatchWordTag` detects an empty
// number.
std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
    }
    return at;
}

// A "<start,duration,0>" tag at `at` (a "<"), or nothing; `end` is set past its ">".
std::optional<LyricsWordModel> MatchWordTag(std::string_view text, std::size_t at, std::size_t& end) {
    const auto startEnd = SkipDigits(text, at + 1);
    if (startEnd == at + 1 || startEnd >= text.size() || text[startEnd] != ',') {
        return std::nullopt;
    }
    const auto durationEnd = SkipDigits(text, startEnd + 1);
    // `durationEnd` is at most the text's size, where `substr` gives an empty view instead of
    // throwing.
    if (durationEnd == startEnd + 1 || text.substr(durationEnd, 3) != ",0>") {
        return std::nullopt;
    }
    end = durationEnd + 3;
    return LyricsWordModel{.start = LyricsSyntax::ParseInt32(text.substr(at + 1, startEnd - at - 1)),
                           .duration = LyricsSyntax::ParseInt32(text.substr(startEnd + 1, durationEnd - startEnd - 1))};
}

}  // namespace

LyricsModel KrcLyricsParser::Parse(const std::filesystem::path& krcPath, double /*duration*/) {
    const auto lines = LyricsText::ReadLines(krcPath);
    LyricsModel model;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        if (auto meta = LyricsSyntax::MatchMeta(line)) {
            model.metas.push_back(std::move(*meta));
            continue;
        }
        try {
            model.lines.push_back(ParseLine(line));
        } catch (const LyricsFormatException& error) {
            Platform::Log::Info("KRC line {} skipped: {}: \"{}\"", i + 1, error.Message(), LyricsSyntax::Excerpt(line));
        }
    }
    return model;
}

bool KrcLyricsParser::IsMeta(std::string_view line) {
    return LyricsSyntax::MatchMeta(line).has_value();
}

LyricsLineModel KrcLyricsParser::ParseLine(std::string_view line) {
    const auto tag = FindLineTag(line, 0);
    if (tag.close == None) {
        throw LyricsFormatException("no line tag");
    }
    LyricsLineModel result{.start = LyricsSyntax::ParseInt32(line.substr(tag.open + 1, tag.comma - tag.open - 1)),
                           .duration = LyricsSyntax::ParseInt32(line.substr(tag.comma + 1, tag.close - tag.comma - 1))};
    auto text = line.substr(tag.close + 1);
    // "[0,500]<0,200,0>Hi[500,300]<0,300,0>yo" leaves "<0,200,0>Hi": the second tag and what
    // follows it are ignored.
    if (const auto next = FindLineTag(line, tag.close + 1); next.close != None) {
        text = line.substr(tag.close + 1, next.open - tag.close - 1);
    }
    auto at = text.find('<');
    while (at != None) {
        std::size_t end = 0;
        auto word = MatchWordTag(text, at, end);
        // A "<" that starts no valid tag is dropped with the text up to the next "<":
        // "<0,200,0>a<0,100,1>b<200,300,0>c" gives the lyrics "ac".
        if (!word) {
            at = text.find('<', at + 1);
            continue;
        }
        at = text.find('<', end);
        // The last word runs to the end of the text; two adjacent tags give an empty word, which
        // is kept with its timing.
        word->word = std::string(text.substr(end, at == None ? None : at - end));
        result.lyrics += word->word;
        result.words.push_back(std::move(*word));
    }
    return result;
}

}  // namespace Ulvane
