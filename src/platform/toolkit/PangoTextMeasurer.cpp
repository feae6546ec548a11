/*
 * Builds a TextLayout from an element's text and style, and remembers the size that each layout
 * reports. Rich text first becomes spans with resolved sizes and sprite boxes, through one helper
 * that both layout and measuring use, so the two agree. Measuring packs its inputs into a byte key
 * and shapes only when that key is new. The cache and its counter change inside a const method
 * without a lock, so calls must stay on one thread.
 */
#include "platform/toolkit/PangoTextMeasurer.h"

#include "platform/render/Image.h"
#include "platform/toolkit/RichText.h"
#include "platform/toolkit/SpriteSets.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Ulvane::Platform {
namespace {

// A sprite picture stands as tall as a line of its text and keeps its proportions.
constexpr float kSpriteHeight = 1.2F;

std::vector<TextSpan> RichSpans(std::string_view text, float fontSize) {
    const auto lookup = SpriteSets::Lookup();
    std::vector<TextSpan> spans;
    for (auto& span : RichText::Parse(text, lookup)) {
        std::optional<float> size = span.size;
        // A factor can be resolved only here, where the element's size is known: 1.5 at font size
        // 20 gives 30. With neither a size nor a factor, `size` stays empty.
        if (!size && span.sizeFactor != 1) {
            size = std::clamp(fontSize * span.sizeFactor, 1.0F, RichText::kMaxSize);
        }
        TextSpan out{.text = std::move(span.text), .color = span.color, .size = size, .lineIndent = span.lineIndent};
        if (!span.sprite.empty()) {
            const auto sprite = SpriteSets::Find(span.spriteSet, span.sprite, -1);
            // The width comes from the picture's proportions, so its height must not be zero:
            // 64×32 pixels at size 20 gives a box 24 high and 48 wide.
            if (sprite && sprite->picture && sprite->picture->Width() > 0 && sprite->picture->Height() > 0) {
                out.spriteHeight = size.value_or(fontSize) * kSpriteHeight;
                out.spriteWidth = out.spriteHeight * static_cast<float>(sprite->picture->Width()) /
                                  static_cast<float>(sprite->picture->Height());
                out.sprite = sprite->picture;
            } else {
                out.text = SpriteSets::EmojiText(span.sprite).value_or("");
            }
        }
        spans.push_back(std::move(out));
    }
    return spans;
}

// Copies the value's raw bytes, so it suits plain values only; a string would add its pointer, not
// its content.
template <typename T>
void Append(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

TextStyle TextStyleOf(const Style& style, std::optional<float> width) {
    return TextStyle{
        .font = {.size = style.fontSize, .weight = style.fontWeight},
        .color = style.color,
        .lineHeight = style.lineHeight,
        .align = style.textAlign,
        .width = width,
        .wrap = style.whiteSpace == WhiteSpace::Normal,
        .maxLines = style.maxLines,
    };
}

std::unique_ptr<TextLayout> LayoutText(std::string_view text, TextMarkup markup, const TextStyle& style) {
    if (markup == TextMarkup::Rich) {
        return std::make_unique<TextLayout>(RichSpans(text, style.font.size), style);
    }
    return std::make_unique<TextLayout>(text, style);
}

TextMeasurer::Size PangoTextMeasurer::Measure(std::string_view text, const Style& style,
                                              std::optional<float> maxWidth) const {
    // Only what changes the size goes into the key: colour and alignment do not.
    std::string key;
    key.reserve(text.size() + 48);
    Append(key, style.fontSize);
    Append(key, style.fontWeight);
    Append(key, style.whiteSpace);
    Append(key, style.lineHeight);
    Append(key, style.maxLines);
    Append(key, style.textMarkup);
    // Kept apart from the width itself, since no limit and a limit of 0 would otherwise give the
    // same key.
    Append(key, maxWidth.has_value());
    Append(key, maxWidth.value_or(0.0F));
    // A sprite's picture may arrive or change between two layouts, and its size is the text's.
    std::optional<std::vector<TextSpan>> spans;
    if (style.textMarkup == TextMarkup::Rich && text.find("<sprite") != std::string_view::npos) {
        spans = RichSpans(text, style.fontSize);
        for (const auto& span : *spans) {
            Append(key, span.spriteWidth);
            Append(key, span.spriteHeight);
        }
    }
    // The length marks where the text starts after a varying number of sprite sizes.
    Append(key, text.size());
    key.append(text);
    if (const auto found = _remembered.find(key); found != _remembered.end()) {
        return found->second;
    }
    const TextStyle textStyle = TextStyleOf(style, maxWidth);
    const auto layout = spans ? std::make_unique<TextLayout>(std::move(*spans), textStyle)
                              : LayoutText(text, style.textMarkup, textStyle);
    const auto measured = layout->Measure();
    ++_shaped;
    // Emptied before the insert, so the map never holds more than `kMaxRemembered` entries.
    if (_remembered.size() >= kMaxRemembered) {
        _remembered.clear();
    }
    const Size size{measured.width, measured.height};
    _remembered.emplace(std::move(key), size);
    return size;
}

}  // namespace Ulvane::Platform
