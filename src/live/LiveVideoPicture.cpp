#include "live/LiveVideoPicture.h"

#include "platform/media/VideoFrame.h"
#include "platform/render/Image.h"
#include "platform/toolkit/Element.h"
#include "ui/Image.h"

namespace Ulvane {

void LiveVideoPicture::SetElement(const std::shared_ptr<Platform::Element>& element) {
    _element = element;
    Apply();
}

void LiveVideoPicture::Show(const std::shared_ptr<const Platform::VideoFrame>& frame) {
    if (!frame || frame->Empty()) {
        _image.reset();
    } else {
        // Camera pictures are opaque, so they are already in the premultiplied form.
        _image = Image::FromPixels(Platform::Image::FromPixels(frame->width, frame->height, frame->pixels));
    }
    Apply();
}

void LiveVideoPicture::SetVisible(bool visible) {
    _visible = visible;
    Apply();
}

void LiveVideoPicture::Apply() {
    auto element = _element.lock();
    if (!element) {
        return;
    }
    element->SetStyleProperty("visibility", _visible ? "visible" : "hidden");
    element->SetStyleProperty("background-size", "cover");
    element->SetStyleProperty("background-image", _image ? _image->Name() : std::string("none"));
}

}  // namespace Ulvane
