#pragma once

namespace Ulvane {

// How a view's background picture fills it.
enum class ContentMode {
    ScaleToFill = 0,      // stretched to the element's size
    ScaleAspectFit = 1,   // inside, keeping the aspect ratio
    ScaleAspectFill = 2,  // covering, keeping the aspect ratio; the rest is cropped
};

}  // namespace Ulvane
