/*
 * Turns incoming camera frames into the background image of one element. `Show` parks the newest
 * frame in `_waiting`, `ScaleNext` takes it and has a pool thread scale it into a buffer from
 * `FreeBuffer`, and `Apply` writes the result to the element's style. When a scaling ends,
 * `ScaleNext` runs again for whatever arrived meanwhile, so one picture at a time is being scaled.
 */
#include "live/LiveVideoPicture.h"

#include "platform/base/ThreadPool.h"
#include "platform/media/VideoFrame.h"
#include "platform/media/VideoPictureScaler.h"
#include "platform/render/Image.h"
#include "platform/toolkit/Element.h"
#include "ui/Image.h"
#include "ui/Window.h"

#include <cmath>

namespace Ulvane {
namespace {

// Shown, being filled, and one to spare for the next.
constexpr std::size_t MaxBuffers = 3;

}  // namespace

LiveVideoPicture::LiveVideoPicture() : _scaler(std::make_shared<Platform::VideoPictureScaler>()) {}

LiveVideoPicture::~LiveVideoPicture() = default;

void LiveVideoPicture::SetElement(const std::shared_ptr<Platform::Element>& element) {
    _element = element;
    Apply();
}

void LiveVideoPicture::Show(const std::shared_ptr<const Platform::VideoFrame>& frame) {
    ++_shown;
    // Dropping the parked frame first means that a clear also cancels a picture still waiting its
    // turn.
    _waiting.reset();
    if (!frame || frame->Empty()) {
        _image.reset();
        Apply();
        return;
    }
    _waiting = frame;
    // While a scaling runs, the frame just stays parked; the end of that scaling picks it up.
    if (!_scaling) {
        ScaleNext();
    }
}

void LiveVideoPicture::ScaleNext() {
    auto frame = std::exchange(_waiting, nullptr);
    if (!frame) {
        return;
    }
    const auto [width, height] = TargetSize();
    if (width <= 0 || height <= 0) {
        // Not laid out yet: the painter scales the picture as it is. Camera pictures are
        // opaque, so they are already in the premultiplied form.
        _image = Image::FromPixels(Platform::Image::FromPixels(frame->width, frame->height, frame->pixels));
        // The picture has its own size here, so `Covers` must answer false until a scaled one
        // replaces it.
        _fitted = false;
        Apply();
        return;
    }
    auto buffer = FreeBuffer(width, height);
    _scaling = true;
    // The worker's inner function copies the frame, buffer and scaler pointers and not `this`, so
    // what it works on stays alive even if this object goes meanwhile. The held buffer also counts
    // as in use for `FreeBuffer`.
    _lifetime.Start([this, frame = std::move(frame), buffer = std::move(buffer), width, height, shown = _shown,
                     scaler = _scaler]() -> Platform::Task<> {
        const bool scaled = co_await Platform::ThreadPool::Instance().Run(
            [frame, buffer, width, height, scaler] { return scaler->Cover(*frame, width, height, buffer->Refill()); });
        _scaling = false;
        if (scaled && shown == _shown) {
            _image = Image::FromPixels(buffer);
            _fitted = true;
            Apply();
        }
        // Runs after a failed or stale result too; otherwise a parked frame would wait for the
        // next `Show`.
        ScaleNext();
    });
}

std::pair<int, int> LiveVideoPicture::TargetSize() const {
    const auto element = _element.lock();
    const auto* window = Window::Current();
    // A scale set by hand wins over the window's. A box 180.4 wide at scale 1.5 gives 270.6,
    // rounded to 271 pixels.
    const float scale = _pixelsPerUnit > 0 ? _pixelsPerUnit : window != nullptr ? window->PixelsPerUnit() : 0;
    if (!element || scale <= 0) {
        return {0, 0};
    }
    const auto box = element->LayoutRect();
    return {static_cast<int>(std::lround(box.width * scale)), static_cast<int>(std::lround(box.height * scale))};
}

std::shared_ptr<Platform::Image> LiveVideoPicture::FreeBuffer(int width, int height) {
    // Only this list holds a free one: neither the shown picture nor a worker has it.
    std::erase_if(_buffers, [&](const auto& buffer) {
        // After a resize, buffers of the old size leave the list once idle; one still shown or
        // being filled stays until a later call.
        return buffer.use_count() == 1 && (buffer->Width() != width || buffer->Height() != height);
    });
    for (const auto& buffer : _buffers) {
        if (buffer.use_count() == 1) {
            return buffer;
        }
    }
    auto made = std::make_shared<Platform::Image>(
        width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)));
    // With three buffers already listed and all in use, the new one is handed out unlisted and is
    // freed with its last holder.
    if (_buffers.size() < MaxBuffers) {
        _buffers.push_back(made);
    }
    return made;
}

bool LiveVideoPicture::Covers() const {
    const auto element = _element.lock();
    if (!_visible || !_image || !_fitted || !element || !element->IsDisplayed()) {
        return false;
    }
    // Compared with the size now: after a resize this is false until a picture scaled to the new
    // size is shown.
    const auto [width, height] = TargetSize();
    return _image->Pixels() && _image->Pixels()->Width() == width && _image->Pixels()->Height() == height;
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
