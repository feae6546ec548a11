/*
 * Finds emoji in UTF-16 text with one ICU regular expression. The pattern text is assembled from
 * pieces and compiled once, when the shared instance is first asked for, and each search then
 * makes its own matcher over the caller's text. Offsets and lengths count UTF-16 units, not
 * characters.
 */
#include "ui/EmojiPattern.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <stdexcept>
#include <string>

namespace Ulvane {
namespace {

// A pictograph with its optional presentation selector or skin tone.
constexpr std::u16string_view Pictograph = u"\\p{Extended_Pictographic}(?:\\x{FE0F}|\\p{Emoji_Modifier})?";

// Three alternatives: keycap, flag pair, pictograph chain. A bare "1" does not match, since a
// keycap needs U+20E3; two pictographs of two units each, joined by U+200D, give one match of
// length 5.
std::u16string PatternText() {
    std::u16string text = u"[#*0-9]\\x{FE0F}?\\x{20E3}|\\p{Regional_Indicator}{2}|";
    text += Pictograph;
    text += u"(?:[\\x{E0020}-\\x{E007E}]+\\x{E007F})?(?:\\x{200D}";
    text += Pictograph;
    text += u")*";
    return text;
}

}  // namespace

struct EmojiPattern::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

EmojiPattern::EmojiPattern() : _compiled(std::make_unique<Compiled>()) {
    const auto text = PatternText();
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    _compiled->pattern.reset(icu::RegexPattern::compile(
        icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())), 0, where, status));
    if (U_FAILURE(status)) {
        throw std::logic_error(std::string("emoji pattern: ") + u_errorName(status));
    }
}

EmojiPattern::~EmojiPattern() = default;

const EmojiPattern& EmojiPattern::Instance() {
    // If the constructor throws, the static stays uninitialised and the next call tries again.
    static const EmojiPattern pattern;
    return pattern;
}

std::vector<EmojiPattern::Match> EmojiPattern::FindAll(std::u16string_view text) const {
    std::vector<Match> matches;
    // Aliases the caller's characters without copying; the matcher refers to this object, so it is
    // declared first and destroyed last.
    const icu::UnicodeString input(false, text.data(), static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(_compiled->pattern->matcher(input, status));
    while (U_SUCCESS(status) && matcher->find(status) && U_SUCCESS(status)) {
        const auto start = matcher->start(status);
        const auto end = matcher->end(status);
        // An error or an empty match ends the search, keeping the matches found so far.
        if (U_FAILURE(status) || end <= start) {
            break;
        }
        matches.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
    }
    return matches;
}

}  // namespace Ulvane
