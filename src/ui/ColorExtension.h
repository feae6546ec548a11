#pragma once
#include "platform/render/Color.h"

namespace Ulvane {

class ColorExtension {
public:
    // The same red, green and blue with `alpha` (0 to 1).
    static constexpr Platform::Color WithAlphaComponent(Platform::Color color, float alpha) {
        color.a = alpha;
        return color;
    }
};

}  // namespace Ulvane
