#include "platform/toolkit/PangoTextMeasurer.h"

#include "platform/toolkit/RichText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ulvane::Platform {
namespace {

void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The text of an emoji sprite name: code points in hexadecimal joined by "-"; none for any
// other name.
std::optional<std::string> EmojiOf(std::string_view name) {
    std::string text;
    std::size_t start = 0;
    for (int parts = 0; start <= name.size(); ++parts) {
        const auto end = std::min(name.find('-', start), name.size());
        const auto part = name.substr(start, end - start);
        if (part.size() < 2 || part.size() > 6 || parts >= 16) {
            return std::nullopt;
        }
        std::uint32_t c = 0;
        for (const char digit : part) {
            const int value = digit >= '0' && digit <= '9'   ? digit - '0'
                              : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                              : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                                                             : -1;
            if (value < 0) {
                return std::nullopt;
            }
            c = c * 16 + static_cast<std::uint32_t>(value);
        }
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c < 0x20) {
            return std::nullopt;
        }
        AppendUtf8(text, c);
        start = end + 1;
    }
    return text;
}

std::vector<TextSpan> RichSpans(std::string_view text) {
    const RichText::SpriteLookup emoji = [](std::string_view name, int) -> std::optional<std::string> {
        return EmojiOf(name) ? std::optional<std::string>(name) : std::nullopt;
    };
    std::vector<TextSpan> spans;
    for (auto& span : RichText::Parse(text, emoji)) {
        spans.push_back(TextSpan{.text = span.sprite.empty() ? std::move(span.text) : *EmojiOf(span.sprite),
                                 .color = span.color,
                                 .size = span.size,
                                 .lineIndent = span.lineIndent});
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
        return std::make_unique<TextLayout>(RichSpans(text), style);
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
