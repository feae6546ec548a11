#pragma once
#include "ui/ImageContent.h"

namespace Ulvane {

// Pixels decoded from a picture's bytes; destroying drops them (a painter still drawing them
// keeps its own reference until it is done).
class ImageDataContent final : public ImageContent {
public:
    explicit ImageDataContent(std::shared_ptr<const Platform::Image> pixels) : _pixels(std::move(pixels)) {}

    std::shared_ptr<const Platform::Image> Pixels() const override { return _pixels; }
    void Destroy() override { _pixels.reset(); }

private:
    std::shared_ptr<const Platform::Image> _pixels;
};

}  // namespace Ulvane
