#pragma once
#include <string>
#include <string_view>

namespace Ulvane::Packer {

// Renders SVG pictures to PNG, so that the module decodes only PNG and JPEG.
class SvgRenderer {
public:
    struct Picture {
        std::string png;
        int width = 0;  // pixels
        int height = 0;
    };
    // The picture at `scale` pixels per SVG unit, from its width and height (or its view box).
    // Throws `PackError` naming `source` for SVG that does not parse or has no size.
    static Picture Render(std::string_view svg, double scale, std::string_view source);
};

}  // namespace Ulvane::Packer
