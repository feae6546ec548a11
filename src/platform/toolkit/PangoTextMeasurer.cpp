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
        if (!size && span.sizeFactor != 1) {
            size = std::clamp(fontSize * span.sizeFactor, 1.0F, RichText::kMaxSize);
        }
        TextSpan out{.text = std::move(span.text), .color = span.color, .size = size, .lineIndent = span.lineIndent};
        if (!span.sprite.empty()) {
            const auto sprite = SpriteSets::Find(span.spriteSet, span.sprite, -1);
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
    const auto layout = LayoutText(text, style.textMarkup, TextStyleOf(style, maxWidth));
    const auto size = layout->Measure();
    return {size.width, size.height};
}

}  // namespace Ulvane::Platform
