#pragma once
#include "platform/render/TextLayout.h"
#include "platform/toolkit/Style.h"
#include "platform/toolkit/TextMeasurer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Ulvane::Platform {

// How the renderer sets an element's text: font size and weight, colour, line height,
// alignment, wrapping (white-space) and `max-lines`, in a box `width` units wide (none: each
// paragraph on its natural line). Layout and painting both go through this, so text is
// measured exactly as it is drawn.
TextStyle TextStyleOf(const Style& style, std::optional<float> width);

// The element text set for `style`: rich text (`text-markup: rich`) through `RichText`, where a
// sprite named by the code points of an emoji ("1F600", "2764-FE0F") shows as that emoji in the
// colour font; any other sprite shows its tag as text. Plain text as it is.
std::unique_ptr<TextLayout> LayoutText(std::string_view text, TextMarkup markup, const TextStyle& style);

// Measures element text with the renderer's shaper, so layout sees real Chinese text and
// colour emoji. Layout asks for the same text many times over (each flex pass, each list row
// that moves), so sizes are remembered by text, the style's text properties, the width and the
// sizes of the sprite pictures shown; at `kMaxRemembered` entries it starts afresh. Main
// thread only, like the shaper.
class PangoTextMeasurer : public TextMeasurer {
public:
    static constexpr std::size_t kMaxRemembered = 4096;

    Size Measure(std::string_view text, const Style& style, std::optional<float> maxWidth) const override;

    // Sizes shaped anew, as opposed to remembered ones.
    std::uint64_t Shaped() const { return _shaped; }

private:
    mutable std::unordered_map<std::string, Size> _remembered;
    mutable std::uint64_t _shaped = 0;
};

}  // namespace Ulvane::Platform
