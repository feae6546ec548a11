#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

// UTF-8 text as the toolkit keeps it: well-formed, and measured in UTF-16 units where limits apply
// (a character outside the Basic Multilingual Plane counts two, and is never cut in half).
class Utf8Text {
public:
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

    // Well-formed (no overlong forms, surrogates, code points past U+10FFFF or cut sequences) and without NUL.
    static bool IsValid(std::string_view text);
    // `text` with every byte outside a well-formed sequence, and every NUL, replaced by U+FFFD.
    static std::string Sanitize(std::string_view text);

    // The following expect valid text.
    static std::size_t Utf16Length(std::string_view text);
    // The longest prefix of at most `units` UTF-16 units that ends between two code points.
    static std::string_view Utf16Prefix(std::string_view text, std::size_t units);
    // The byte offset of the code point after (or before) the one at `offset`, clamped to the text.
    static std::size_t Next(std::string_view text, std::size_t offset);
    static std::size_t Previous(std::string_view text, std::size_t offset);
    // The byte offset after `count` code points from the start (the end when the text is shorter).
    static std::size_t OffsetOfCodePoint(std::string_view text, std::size_t count);
};

}  // namespace Ulvane::Platform
