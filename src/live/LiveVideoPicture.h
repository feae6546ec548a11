#pragma once
#include <memory>

namespace Ulvane {
namespace Platform {
class Element;
struct VideoFrame;
}  // namespace Platform

class Image;

// Shows a video surface's pictures in a toolkit element, as its background picture covering
// the element's box. Each new picture replaces the last; the element is held weakly, so a
// screen that goes takes its picture with it. Main thread only.
class LiveVideoPicture {
public:
    void SetElement(const std::shared_ptr<Platform::Element>& element);
    // Shows `frame`; null clears the picture.
    void Show(const std::shared_ptr<const Platform::VideoFrame>& frame);
    // Hides or shows the element itself, keeping its picture.
    void SetVisible(bool visible);
    // The picture shown now; null when none.
    const std::shared_ptr<Image>& Current() const { return _image; }

private:
    void Apply();

    std::weak_ptr<Platform::Element> _element;
    std::shared_ptr<Image> _image;
    bool _visible = true;
};

}  // namespace Ulvane
