/*
 * Splits tag lines and reads the numbers of lyrics files in integer arithmetic, so no rounding
 * creeps into the times. Both number readers trim the text, take off one sign, gather the digits
 * in 64 bits and leave the final range decision to Checked. Failures leave as
 * LyricsFormatException; a number that does not parse is quoted through Excerpt, which keeps the
 * message short.
 */
#include "room/music/LyricsSyntax.h"

#include "room/music/LyricsFormatException.h"

#include <fmt/format.h>

#include <limits>

namespace Ulvane {

namespace {

// Held in 64 bits so that MaxInt32 + 1 below does not overflow.
constexpr std::int64_t MinInt32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t MaxInt32 = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t ExcerptBytes = 80;

// Space, and tab through carriage return. Unlike std::isspace it ignores the locale and accepts
// negative char values, which UTF-8 bytes can be.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

[[noreturn]] void FailNumber(std::string_view text) {
    throw LyricsFormatException(fmt::format("not a 32-bit number: \"{}\"", LyricsSyntax::Excerpt(text)));
}

std::int32_t Checked(std::int64_t value, std::string_view text) {
    if (value < MinInt32 || value > MaxInt32) {
        FailNumber(text);
    }
    return static_cast<std::int32_t>(value);
}

// Reads a sign; true for a minus.
bool TakeSign(std::string_view& text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const bool negative = text.front() == '-';
        text.remove_prefix(1);
        return negative;
    }
    return false;
}

}  // namespace

std::optional<LyricsMetaModel> LyricsSyntax::MatchMeta(std::string_view line) {
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    const auto colon = line.find(':', 1);
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < colon; ++i) {
        if (IsDigit(line[i])) {
            return std::nullopt;
        }
    }
    // The last bracket must follow the colon: "[a]b:c" is no tag, while "[by:]" gives the key "by"
    // and an empty value.
    const auto close = line.rfind(']');
    if (close == std::string_view::npos || close < colon) {
        return std::nullopt;
    }
    return LyricsMetaModel{.key = std::string(line.substr(1, colon - 1)),
                           .value = std::string(line.substr(colon + 1, close - colon - 1))};
}

std::int32_t LyricsSyntax::ParseInt32(std::string_view text) {
    auto rest = Trim(text);
    // Blanks are trimmed before the sign and one sign is taken, so "- 5" and "+-5" both fail at
    // the digit check.
    const bool negative = TakeSign(rest);
    if (rest.empty()) {
        FailNumber(text);
    }
    std::int64_t magnitude = 0;
    for (const char c : rest) {
        if (!IsDigit(c)) {
            FailNumber(text);
        }
        magnitude = magnitude * 10 + (c - '0');
        // One past the maximum is let through so that "-2147483648" parses; Checked refuses the
        // same digits without the minus. Stopping here also keeps long digit runs from overflowing
        // 64 bits.
        if (magnitude > MaxInt32 + 1) {
            FailNumber(text);
        }
    }
    return Checked(negative ? -magnitude : magnitude, text);
}

std::int32_t LyricsSyntax::ParseSecondsAsMilliseconds(std::string_view text) {
    auto rest = Trim(text);
    const bool negative = TakeSign(rest);
    std::int64_t seconds = 0;
    std::int64_t fraction = 0;  // the first three decimals, as ms
    int digits = 0;
    std::size_t i = 0;
    for (; i < rest.size() && IsDigit(rest[i]); ++i, ++digits) {
        seconds = seconds * 10 + (rest[i] - '0');
        // A coarse limit, 2147484 seconds, against 64-bit overflow; Checked applies the exact one,
        // 2147483.647.
        if (seconds > (MaxInt32 + 1) / 1000 + 1) {
            FailNumber(text);
        }
    }
    if (i < rest.size() && rest[i] == '.') {
        ++i;
        int decimals = 0;
        for (; i < rest.size() && IsDigit(rest[i]); ++i, ++digits, ++decimals) {
            if (decimals < 3) {
                fraction = fraction * 10 + (rest[i] - '0');
            }
        }
        // Pads to three decimals: ".5" goes from 5 to 50 to 500 ms.
        for (; decimals < 3; ++decimals) {
            fraction *= 10;
        }
    }
    // At least one digit is needed and nothing may follow: "5." is 5000, while "." and "1.5x"
    // fail.
    if (digits == 0 || i != rest.size()) {
        FailNumber(text);
    }
    const auto milliseconds = seconds * 1000 + fraction;
    return Checked(negative ? -milliseconds : milliseconds, text);
}

std::int32_t LyricsSyntax::Add(std::int32_t a, std::int32_t b) {
    const auto sum = std::int64_t{a} + b;
    if (sum < MinInt32 || sum > MaxInt32) {
        throw LyricsFormatException(fmt::format("time out of range: {} + {}", a, b));
    }
    return static_cast<std::int32_t>(sum);
}

std::int32_t LyricsSyntax::Multiply(std::int32_t a, std::int32_t b) {
    const auto product = std::int64_t{a} * b;
    if (product < MinInt32 || product > MaxInt32) {
        throw LyricsFormatException(fmt::format("time out of range: {} × {}", a, b));
    }
    return static_cast<std::int32_t>(product);
}

std::string LyricsSyntax::Excerpt(std::string_view line) {
    if (line.size() <= ExcerptBytes) {
        return std::string(line);
    }
    auto end = ExcerptBytes;
    // Steps back over UTF-8 continuation bytes (10xxxxxx), so a character that straddles byte 80
    // is left out whole.
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) {
        --end;
    }
    return fmt::format("{}… ({} bytes)", line.substr(0, end), line.size());
}

}  // namespace Ulvane
