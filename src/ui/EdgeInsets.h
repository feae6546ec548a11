#pragma once

namespace Ulvane {

// Margins in layout units, in the order top, left, bottom, right.
struct EdgeInsets {
    float Top = 0;
    float Left = 0;
    float Bottom = 0;
    float Right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

}  // namespace Ulvane
