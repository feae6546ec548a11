/*
 * Converts UTF-8 input to UTF-16 with ICU, does the counting and cutting on those units, and
 * converts the result back. The emoji path takes its matches from `EmojiPattern`, names each by
 * its code points, and uses that name to decide between a sprite tag and the plain characters.
 * Naming and cutting share one surrogate pair test, so that they agree on what must stay whole.
 */
#include "ui/StringExtension.h"

#include "ui/EmojiPattern.h"
#include "ui/UIComponent.h"

#include <fmt/format.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace Ulvane {
namespace {

std::u16string ToUtf16(std::string_view text) {
    const auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return {reinterpret_cast<const char16_t*>(unicode.getBuffer()), static_cast<std::size_t>(unicode.length())};
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    // The `false` constructor reads the caller's units in place without copying them, and needs no
    // terminating zero. This works because the temporary ends before `text` can.
    icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
    return out;
}

bool StartsPair(std::u16string_view text, std::size_t index) {
    return index + 1 < text.size() && U16_IS_LEAD(text[index]) && U16_IS_TRAIL(text[index + 1]);
}

std::string EmojiName(std::u16string_view text) {
    std::string name;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (!name.empty()) {
            name += '-';
        }
        // The pair D83D DE00 gives "1F600" and uses up two units, while "#" gives "0023". A lone
        // surrogate takes the other branch and is named by its own value.
        if (StartsPair(text, index)) {
            name += fmt::format("{:X}", U16_GET_SUPPLEMENTARY(text[index], text[index + 1]));
            ++index;
        } else {
            name += fmt::format("{:04X}", static_cast<unsigned>(text[index]));
        }
    }
    return name;
}

}  // namespace

std::string StringExtension::GetEmojiName(std::string_view text) {
    return EmojiName(ToUtf16(text));
}

std::string StringExtension::EmojiString(std::string_view text, int showMax) {
    return EmojiString(text, showMax, UIComponent::Instance().EmojiSet());
}

std::string StringExtension::EmojiString(std::string_view text, int showMax, const std::set<std::string>& sprites) {
    const auto units = ToUtf16(text);
    const auto matches = EmojiPattern::Instance().FindAll(units);
    if (matches.empty()) {
        return std::string(text);
    }
    const bool cuts = showMax < static_cast<long>(units.size());
    std::u16string built;
    std::string out;  // finished UTF-8, with the sprite tags
    std::size_t index = 0;
    std::size_t next = 0;
    while (index < units.size()) {
        // Walks the matches in step with the text, so it relies on `FindAll` giving them in text
        // order.
        if (next < matches.size() && index >= matches[next].start) {
            const auto match = std::u16string_view(units).substr(matches[next].start, matches[next].length);
            const auto name = EmojiName(match);
            if (sprites.contains(name)) {
                // The plain text gathered so far must go out before the tag, or the order would
                // change.
                out += ToUtf8(built);
                built.clear();
                out += fmt::format("<sprite name=\"{}\">", name);
            } else {
                built += match;
            }
            index = matches[next].start + match.size();
            ++next;
        } else {
            // A pair goes whole, so a cut never leaves half of one.
            const std::size_t step = StartsPair(units, index) ? 2 : 1;
            built += std::u16string_view(units).substr(index, step);
            index += step;
        }
        // Tested after a step, so even a limit of 0 lets one step through. With a limit of 3 and a
        // sprite for the emoji, "ab" + U+1F600 + "cd" passes 1 and 2, jumps to 4 and ends as "ab",
        // the tag and "...".
        if (cuts && static_cast<long>(index) >= showMax) {
            return out + ToUtf8(built) + "...";
        }
    }
    return out + ToUtf8(built);
}

std::string StringExtension::SubString(std::string_view text, int showMax) {
    const auto units = ToUtf16(text);
    // A negative limit becomes 0; cast directly, it would wrap to a huge length and return the
    // whole text.
    auto length = static_cast<std::size_t>(std::max(showMax, 0));
    if (length >= units.size()) {
        return std::string(text);
    }
    // For "a" + U+1F600 and a limit of 2, the last unit kept would be the lead at index 1, so the
    // length drops to 1.
    if (length > 0 && StartsPair(units, length - 1)) {
        --length;
    }
    return ToUtf8(std::u16string_view(units).substr(0, length));
}

bool StringExtension::ContainsIgnoringCase(std::string_view text, std::string_view part) {
    const auto fold = [](std::string_view value) {
        std::string folded;
        icu::UnicodeString::fromUTF8(icu::StringPiece(value.data(), static_cast<int32_t>(value.size())))
            .foldCase()
            .toUTF8String(folded);
        return folded;
    };
    // Both sides are folded, and folding may change lengths: "ß" becomes "ss" and so matches "SS".
    // An empty `part` is found in every text.
    return fold(text).find(fold(part)) != std::string::npos;
}

}  // namespace Ulvane
