/*
 * Computes where a picture lands in a box, centring it under one common scale unless it is
 * stretched.
 */
#include "platform/render/Geometry.h"

#include <algorithm>

namespace Ulvane::Platform {

Rect FitImage(float imageWidth, float imageHeight, const Rect& box, ImageFit fit) {
    if (imageWidth <= 0 || imageHeight <= 0 || box.width <= 0 || box.height <= 0) {
        return {box.x, box.y, 0, 0};
    }
    if (fit == ImageFit::Fill) {
        return box;
    }
    const float scaleX = box.width / imageWidth;
    const float scaleY = box.height / imageHeight;
    // For 200×100 in a 100×100 box the scales are 0.5 and 1: Contain gives 100×50, Cover 200×100
    // starting 50 left of the box.
    const float scale = fit == ImageFit::Contain ? std::min(scaleX, scaleY) : std::max(scaleX, scaleY);
    const float width = imageWidth * scale;
    const float height = imageHeight * scale;
    return {box.x + (box.width - width) / 2, box.y + (box.height - height) / 2, width, height};
}

}  // namespace Ulvane::Platform
