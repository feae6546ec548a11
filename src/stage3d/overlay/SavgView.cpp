/*
 * Holds a gift movie's picture in a layer that taps pass through. The constructor records the
 * window's root and finds the picture element, Show attaches the holder to a layer, and ShowFrame
 * replaces the picture with each drawn frame. Hide and the destructor both detach it, so a play
 * may end either way.
 */
#include "stage3d/overlay/SavgView.h"

#include "platform/base/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/toolkit/Element.h"
#include "ui/Image.h"
#include "ui/Window.h"

namespace Ulvane {

SavgView::SavgView(std::string assetName) : View("layout_svga_view", "Common") {
    if (auto* window = Window::Current(); window != nullptr && window->RootElement() != nullptr) {
        currentWindow = window->RootElement()->shared_from_this();
    }
    _svgaView = Root().FindByName("svga_view");
    // Falling back to the root keeps _svgaView non-null, which ShowFrame and MovieElement rely on
    // when they dereference it unchecked.
    if (_svgaView == nullptr) {
        Platform::Log::Error("SavgView: the layout has no svga_view");
        _svgaView = &Root();
    }
    SetAbsolutePosition();
    // The movie element covers the screen as well: taps go through both to what is beneath.
    SetUserInteractionEnabled(false);
    _svgaView->SetPicking(Platform::PickingMode::Ignore);
    Root().SetStyleProperty("justify-content", "center");
    Root().SetStyleProperty("align-items", "center");
    if (assetName.ends_with("_blackBg")) {
        _svgaView->SetStyle({.backgroundColor = Platform::Color{0, 0, 0, 0.85F}});
    }
}

SavgView::~SavgView() {
    // A play dropped before its end never hides its holder; the layer must not keep it.
    RootPointer()->RemoveFromParent();
}

void SavgView::Show(bool isreceiver, const Layers& layers) {
    Platform::Element* layer = isreceiver ? layers.lyrics : layers.movie;
    const auto windowRoot = currentWindow.lock();
    // Only the movie case falls back to the window root; a receiver without a lyrics layer is
    // attached nowhere.
    if (layer == nullptr && !isreceiver) {
        layer = windowRoot.get();
    }
    if (layer != nullptr) {
        layer->Add(RootPointer());
    }
}

void SavgView::ShowFrame(const Platform::Canvas& frame) {
    const auto pixels = frame.Pixels();
    // The pixels are copied, so the picture does not depend on the canvas's buffer once this
    // returns.
    _frame = Image::FromPixels(Platform::Image::FromPixels(frame.Width(), frame.Height(),
                                                           std::vector<std::uint32_t>(pixels.begin(), pixels.end())));
    _svgaView->SetStyle({.backgroundImage = _frame->Name(), .backgroundFit = Platform::ImageFit::Contain});
}

void SavgView::Hide() {
    RootPointer()->RemoveFromParent();
    Destroy();
}

}  // namespace Ulvane
