#pragma once
#include "platform/render/Color.h"
#include "platform/render/FontDescription.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ulvane::Platform {

class Canvas;
class Image;

// How a block of text is set. Lengths are in layout units.
struct TextStyle {
    FontDescription font;
    Color color{0, 0, 0, 1};
    float lineHeight = 0;  // distance between baselines; 0 keeps the font's own
    TextAlign align = TextAlign::Left;
    // The box width: lines wrap at it (when `wrap`) and alignment and ellipsis refer to it.
    // None sets each paragraph on one line; 0 wraps at every opportunity.
    std::optional<float> width;
    bool wrap = true;
    int maxLines = 0;  // more lines are cut and the last shown one ends in "…"; 0 for no limit
    bool operator==(const TextStyle&) const = default;
};

// One run of rich text. Unset members take the `TextStyle`'s. A span with a `sprite` shows that
// picture, `spriteWidth`×`spriteHeight` units, in place of its text, sitting on the baseline like
// a glyph. `lineIndent` indents every line that starts in this span or after it, until a later
// span sets another value.
struct TextSpan {
    std::string text;  // UTF-8; invalid bytes show as U+FFFD
    std::optional<Color> color;
    std::optional<float> size;
    std::optional<FontWeight> weight;
    std::optional<float> lineIndent;
    std::shared_ptr<const Image> sprite;
    float spriteWidth = 0, spriteHeight = 0;
};

// Shaped, wrapped text, laid out once at construction and then measured or drawn any number of
// times. Sizes do not depend on the canvas scale. Main thread only.
class TextLayout {
public:
    struct Size {
        float width = 0, height = 0;
    };

    TextLayout(std::string_view text, const TextStyle& style);
    TextLayout(const std::vector<TextSpan>& spans, const TextStyle& style);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The extent of the lines as set: the widest line (indent included) and the total height.
    Size Measure() const { return _size; }
    int LineCount() const { return _lineCount; }
    // True when `maxLines` cut text off.
    bool Truncated() const { return _truncated; }
    // Draws with the top left of the box at (x, y) in the canvas's current user units.
    void Draw(Canvas& canvas, float x, float y) const;

private:
    void Build(std::vector<TextSpan> spans);
    float IndentAt(int byteIndex) const;

    void* _layout = nullptr;                      // the shaping library's layout; owned
    std::vector<std::pair<int, float>> _indents;  // (byte index, indent) where indents change
    Size _size;
    int _lineCount = 0;
    bool _truncated = false;
    TextStyle _style;
};

}  // namespace Ulvane::Platform
