/*
 * Wires up a share preview from named parts of its layout and fills it with a picture decoded from
 * a file. The constructor adds two click listeners and keeps their ids, which Destroy needs to
 * remove them again. SetImagePath puts the decoded picture in the handle and shows it on the image
 * view.
 */
#include "room/screens/seats/ImagePath.h"

#include "platform/render/Image.h"
#include "ui/Image.h"

#include <stdexcept>

namespace Ulvane {

ImagePath::ImagePath(std::shared_ptr<Platform::Element> root) : View(std::move(root)) {
    Container = FindViewByName<View>("content_view");
    TopImage = FindViewByName<ImageView>("top_image");
    ShareButton = FindViewByName<Button>("share_button");
    if (Container) {
        // Held weakly, because the listener sits on a part of this same root and a strong pointer
        // would keep the tree alive.
        const std::weak_ptr<Platform::Element> preview = RootPointer();
        _containerTap =
            Container->Root().AddListener(Platform::PointerEventType::Click, [preview](Platform::PointerEvent&) {
                if (const auto shown = preview.lock()) {
                    shown->SetStyle({.visibility = Platform::Visibility::Hidden});
                }
            });
    }
    if (TopImage) {
        // Without this the click would travel on to the container's listener and hide the preview.
        _imageTap = TopImage->Root().AddListener(Platform::PointerEventType::Click,
                                                 [](Platform::PointerEvent& event) { event.StopPropagation(); });
    }
}

ImagePath::~ImagePath() = default;

void ImagePath::SetImagePath(std::string imagePath) {
    _imagePath = std::move(imagePath);
    auto decoded = Platform::Image::DecodeFile(_imagePath);
    if (!decoded.image) {
        throw std::runtime_error("the share preview cannot show its picture: " + decoded.error);
    }
    _picture = ImageHandle::Adopt(Image::FromPixels(std::move(decoded.image)));
    if (TopImage) {
        TopImage->SetImage(_picture.Get());
    }
}

void ImagePath::Destroy() {
    if (Container) {
        Container->Root().RemoveListener(_containerTap);
    }
    if (TopImage) {
        TopImage->Root().RemoveListener(_imageTap);
        // The view drops the picture before the handle releases it.
        TopImage->SetImage(nullptr);
    }
    _picture.Reset();
    View::Destroy();
}

}  // namespace Ulvane
