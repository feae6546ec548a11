#pragma once

namespace Ulvane {

// The device screen as the host reports it: size in pixels and density in dots per inch.
struct ScreenMetrics {
    float pixelWidth = 750;
    float pixelHeight = 1624;
    float dpi = 320;
    bool operator==(const ScreenMetrics&) const = default;
};

}  // namespace Ulvane
