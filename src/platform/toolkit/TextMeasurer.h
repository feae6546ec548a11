#pragma once
#include "platform/toolkit/Style.h"

#include <optional>
#include <string_view>

namespace Ulvane::Platform {

// Measures text for layout; the 2D renderer implements it with its shaping library. Called on
// the main thread during `Panel::Update`; must be pure for equal arguments, since results are cached.
class TextMeasurer {
public:
    struct Size {
        float width = 0, height = 0;
    };
    virtual ~TextMeasurer() = default;
    // The size of `text` set in `style` (font size, weight, white space), wrapped at `maxWidth`
    // in layout units when given; without it the text is laid out on its natural lines.
    // A `maxWidth` of 0 asks for the narrowest wrapping (the longest word).
    virtual Size Measure(std::string_view text, const Style& style, std::optional<float> maxWidth) const = 0;
};

}  // namespace Ulvane::Platform
