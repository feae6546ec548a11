#pragma once
#include "platform/toolkit/Style.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

// One run of rich text: its text with the tags taken out, and what the tags around it set
// (unset members take the element's style). A sprite span shows that picture in place of text.
struct RichTextSpan {
    std::string text;  // UTF-8; empty for a sprite
    std::optional<Color> color;
    std::optional<float> size;        // font size in layout units
    float sizeFactor = 1;             // without `size`: times the element's font size
    std::optional<float> lineIndent;  // layout units, for lines that start inside the span
    std::string sprite;               // the sprite's name, or ""
    std::string spriteSet;            // its set; "" for the default set (emoji)
    bool operator==(const RichTextSpan&) const = default;
};

// The tags of texts shown to the user:
//
//     <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>
//     <size=N> ... </size>                 N in layout units, clamped to 1 to kMaxSize; "N%" is
//                                          relative to the enclosing size (or the element's)
//     <line-indent=N> ... </line-indent>   N in layout units, clamped to 0 to kMaxIndent
//     <sprite name="NAME"> or <sprite=N>   a sprite of the default set, by name or index
//     <sprite="SET" name="NAME">           a sprite of a named set; also `index=N`
//
// Tags nest; a closing tag ends the innermost open tag of its kind, and a tag never closed
// lasts to the end of the text (stored templates leave sizes open). A tag that is broken,
// unknown, closes nothing, or names a sprite the set lacks shows as plain text. Tag names ignore case; a value may lose
// one of its quotes (name=x") without breaking the tag, since stored texts do. Invalid UTF-8 shows as U+FFFD. Any input
// is parsed in linear time without recursion.
class RichText {
public:
    static constexpr float kMaxSize = 200;
    static constexpr float kMaxIndent = 2000;
    // The canonical name of a sprite of `set` ("" for the default set) asked for by `name`
    // (`index` -1) or by `index` (`name` empty), or none when the set has no such sprite.
    using SpriteLookup =
        std::function<std::optional<std::string>(std::string_view set, std::string_view name, int index)>;

    // Spans in order; neighbours with the same settings are merged. Without a lookup every
    // sprite tag shows as text.
    static std::vector<RichTextSpan> Parse(std::string_view text, const SpriteLookup& sprites = {});
    // The text as shown, without tags (a sprite adds nothing).
    static std::string PlainText(std::string_view text, const SpriteLookup& sprites = {});
};

}  // namespace Ulvane::Platform
