#pragma once
#include "ui/View.h"

#include <string>

namespace Ulvane {

// A 140 × 140 holder for the movie `assetName` at a given place of its parent (`left`, `top` in
// layout units), with its content centred; it lets pointer input through. Main thread.
class SvgaImageFrameView : public View {
public:
    static constexpr float Size = 140;

    SvgaImageFrameView(const std::string& assetName, float left, float top);
};

}  // namespace Ulvane
