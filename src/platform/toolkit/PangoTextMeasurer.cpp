#include "platform/toolkit/PangoTextMeasurer.h"

namespace Ulvane::Platform {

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

TextMeasurer::Size PangoTextMeasurer::Measure(std::string_view text, const Style& style,
                                              std::optional<float> maxWidth) const {
    const TextLayout layout(text, TextStyleOf(style, maxWidth));
    const auto size = layout.Measure();
    return {size.width, size.height};
}

}  // namespace Ulvane::Platform
