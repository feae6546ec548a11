#pragma once
#include "room/music/LyricsMetaModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

// The scanning shared by both lyrics formats. Every operation is linear in its input and
// throws LyricsFormatException where a number does not parse or does not fit 32 bits.
class LyricsSyntax {
public:
    // A tag line "[key:value]rest": `key` holds no digit and no ":", `value` runs to the last
    // "]" of the line, and the rest is dropped. A time tag never matches: it starts with a digit.
    static std::optional<LyricsMetaModel> MatchMeta(std::string_view line);

    // A signed decimal integer; blanks around it and a leading sign are allowed.
    static std::int32_t ParseInt32(std::string_view text);

    // A signed decimal number of seconds ("12.345", "-1.5", ".5") as milliseconds, truncated
    // toward zero. Exact: "1.005" is 1005.
    static std::int32_t ParseSecondsAsMilliseconds(std::string_view text);

    // a + b and a × b, refused when the result does not fit 32 bits.
    static std::int32_t Add(std::int32_t a, std::int32_t b);
    static std::int32_t Multiply(std::int32_t a, std::int32_t b);

    // The start of a line for a log entry, cut at a character boundary.
    static std::string Excerpt(std::string_view line);
};

}  // namespace Ulvane
