#pragma once
#include <string>

namespace Ulvane::Platform {

enum class FontWeight { Normal, Bold };
enum class TextAlign { Left, Center, Right };

// A font by family list, size and weight. Characters the families lack (Chinese, colour emoji)
// fall back to the installed Noto fonts.
struct FontDescription {
    std::string family = "Noto Sans CJK SC";  // comma-separated families, first preferred
    float size = 14;                          // em size in layout units
    FontWeight weight = FontWeight::Normal;
    bool operator==(const FontDescription&) const = default;
};

}  // namespace Ulvane::Platform
