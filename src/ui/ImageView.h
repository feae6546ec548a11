#pragma once
#include "ui/ViewOf.h"

namespace Ulvane {

// Any element, showing a picture as its background.
class ImageView : public ViewOf<> {
public:
    explicit ImageView(std::shared_ptr<Platform::Element> root) : ViewOf(std::move(root)) {}
    ImageView() = default;
};

}  // namespace Ulvane
