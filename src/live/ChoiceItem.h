#pragma once
#include "live/BeautyData.h"

#include "ui/ImageView.h"

#include <memory>

namespace Ulvane {

// A selected cell of the beauty strip: its icon view and its catalogue item.
struct ChoiceItem {
    std::shared_ptr<ImageView> imageView;
    TypeData imageData;
};

}  // namespace Ulvane
