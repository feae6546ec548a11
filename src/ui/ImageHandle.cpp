/*
 * Ties each count to one handle: copying retains, and moving leaves the source empty so that its
 * destructor releases nothing.
 */
#include "ui/ImageHandle.h"

#include "ui/Image.h"

namespace Ulvane {

ImageHandle ImageHandle::Adopt(std::shared_ptr<Image> image) {
    return ImageHandle(std::move(image));
}

ImageHandle ImageHandle::Retain(std::shared_ptr<Image> image) {
    if (image) {
        image->Retain();
    }
    return ImageHandle(std::move(image));
}

ImageHandle::ImageHandle(const ImageHandle& other) : _image(other._image) {
    if (_image) {
        _image->Retain();
    }
}

ImageHandle& ImageHandle::operator=(const ImageHandle& other) {
    // The temporary takes its count before the old one is given back, so assigning another handle
    // of the same image never lets the count touch 0.
    if (this != &other) {
        *this = Retain(other._image);
    }
    return *this;
}

ImageHandle::ImageHandle(ImageHandle&& other) noexcept : _image(std::move(other._image)) {}

ImageHandle& ImageHandle::operator=(ImageHandle&& other) noexcept {
    if (this != &other) {
        Reset();
        _image = std::move(other._image);
    }
    return *this;
}

ImageHandle::~ImageHandle() {
    Reset();
}

void ImageHandle::Reset() {
    // Emptied before the release, so a second `Reset` does nothing.
    if (auto image = std::exchange(_image, nullptr)) {
        image->Release();
    }
}

}  // namespace Ulvane
