#pragma once
#include "platform/base/Lifetime.h"

#include <memory>
#include <vector>

namespace Ulvane {
namespace Platform {
class Element;
class Image;
class VideoPictureScaler;
struct VideoFrame;
}  // namespace Platform

class Image;

// Shows a video surface's pictures in a toolkit element, as its background picture covering
// the element's box. Each new picture replaces the last; the element is held weakly, so a
// screen that goes takes its picture with it. Main thread only.
//
// Once the element has a size, a worker scales each picture to the element's pixels first,
// so that a repaint draws it unscaled; pictures that come while one is being scaled are
// skipped but for the latest. The scaled pictures' memory is reused from picture to picture.
class LiveVideoPicture {
public:
    LiveVideoPicture();
    ~LiveVideoPicture();
    LiveVideoPicture(const LiveVideoPicture&) = delete;
    LiveVideoPicture& operator=(const LiveVideoPicture&) = delete;

    void SetElement(const std::shared_ptr<Platform::Element>& element);
    // Pixels per layout unit that the element is painted at; 0 (the default) takes the
    // current window's.
    void SetPixelsPerUnit(float scale) { _pixelsPerUnit = scale; }
    // Shows `frame`; null clears the picture.
    void Show(const std::shared_ptr<const Platform::VideoFrame>& frame);
    // Hides or shows the element itself, keeping its picture.
    void SetVisible(bool visible);
    // The picture shown now; null when none.
    const std::shared_ptr<Image>& Current() const { return _image; }
    // Whether a picture scaled to the element shows in it, laid out and visible: whatever lies
    // behind the element is hidden then, camera pictures being opaque.
    bool Covers() const;

private:
    void Apply();
    void ScaleNext();
    // The element's size in pixels at the current window's scale; 0 × 0 when not laid out.
    std::pair<int, int> TargetSize() const;
    std::shared_ptr<Platform::Image> FreeBuffer(int width, int height);

    std::weak_ptr<Platform::Element> _element;
    std::shared_ptr<Image> _image;
    bool _visible = true;
    float _pixelsPerUnit = 0;
    std::shared_ptr<const Platform::VideoFrame> _waiting;  // the latest picture not yet scaled
    bool _scaling = false;
    bool _fitted = false;      // the picture shown was scaled to the element
    std::uint64_t _shown = 0;  // grows with every `Show`, so that a stale result is dropped
    std::shared_ptr<Platform::VideoPictureScaler> _scaler;
    // Scaled pictures, reused once nobody else holds them: shown, being filled and one spare.
    std::vector<std::shared_ptr<Platform::Image>> _buffers;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
