/*
 * Builds a fixed-size square from the shared movie layout, entirely in its constructor.
 */
#include "stage3d/overlay/SvgaImageFrameView.h"

#include "platform/toolkit/Element.h"

namespace Ulvane {

SvgaImageFrameView::SvgaImageFrameView(const std::string& /*assetName*/, float left, float top)
    : View("layout_svga_view", "Common") {
    SetUserInteractionEnabled(false);
    // Absolute placement takes the square out of its parent's flow, so siblings neither shift it
    // nor make room for it.
    Root().SetStyle({.position = Platform::Position::Absolute,
                     .left = Platform::Length::Px(left),
                     .top = Platform::Length::Px(top),
                     .width = Platform::Length::Px(Size),
                     .height = Platform::Length::Px(Size),
                     .justifyContent = Platform::Justify::Center,
                     .alignItems = Platform::Align::Center});
}

}  // namespace Ulvane
