#pragma once

namespace Ulvane::Platform {

// Straight (not premultiplied) components from 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color&) const = default;
};

}  // namespace Ulvane::Platform
