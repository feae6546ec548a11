#pragma once

// Plain geometry for painting, in layout units unless a member says otherwise.
namespace Ulvane::Platform {

// A rectangle in layout units; for an element, its border box relative to its parent's.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// Corner radii of a rounded rectangle. Radii that do not fit are scaled down together, as in CSS.
struct CornerRadii {
    float topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;

    static CornerRadii All(float radius) { return {radius, radius, radius, radius}; }
    bool IsZero() const { return topLeft <= 0 && topRight <= 0 && bottomRight <= 0 && bottomLeft <= 0; }
    bool operator==(const CornerRadii&) const = default;
};

// Widths of the four sides of a border, drawn inside the box.
struct EdgeWidths {
    float left = 0, top = 0, right = 0, bottom = 0;

    static EdgeWidths All(float width) { return {width, width, width, width}; }
    bool operator==(const EdgeWidths&) const = default;
};

// How a picture fills a box: stretched, whole inside it (centred), or covering it (centred, cut).
enum class ImageFit { Fill, Contain, Cover };

// Where a picture of `imageWidth`×`imageHeight` lands for `fit` in `box`. For Cover the result
// overflows the box and the painter clips it; an empty picture gives an empty rectangle.
Rect FitImage(float imageWidth, float imageHeight, const Rect& box, ImageFit fit);

}  // namespace Ulvane::Platform
