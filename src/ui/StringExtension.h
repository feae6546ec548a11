#pragma once
#include <set>
#include <string>
#include <string_view>

namespace Ulvane {

// Text operations for narrow labels and chat lines. Texts are UTF-8; lengths and limits count
// UTF-16 units, as the rest of the app does. Main thread (they read `UIComponent`'s emoji set).
class StringExtension {
public:
    // The code points of `text` in upper-case hexadecimal joined by "-" ("2764-FE0F"): the
    // name of an emoji's sprite. Units outside a pair take at least four digits.
    static std::string GetEmojiName(std::string_view text);

    // `text` with every emoji that has a sprite turned into `<sprite name="NAME">` (others stay
    // as they are). A text longer than `showMax` units is cut after the step that reaches it,
    // an emoji on the limit staying whole, and ends in "..."; a text without emoji comes back
    // unchanged. Tags already in the text are not escaped.
    static std::string EmojiString(std::string_view text, int showMax);
    // The same with the names of the emoji that have a sprite given.
    static std::string EmojiString(std::string_view text, int showMax, const std::set<std::string>& sprites);

    // The first `showMax` UTF-16 units of `text` when it is longer, else `text`; a pair that
    // the limit would cut is dropped whole rather than left half.
    static std::string SubString(std::string_view text, int showMax);

    // Whether `part` occurs in `text` with letter case ignored (simple case folding).
    static bool ContainsIgnoringCase(std::string_view text, std::string_view part);
};

}  // namespace Ulvane
