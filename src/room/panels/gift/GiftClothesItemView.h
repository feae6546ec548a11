#pragma once
#include "ui/ImageView.h"
#include "ui/View.h"

#include <memory>

namespace Ulvane {

// One outfit of a suit in the outfit popup.
class GiftClothesItemView : public View {
public:
    GiftClothesItemView();

    const std::shared_ptr<ImageView>& clothesView() const {
        return _clothesView;
    }  // NOLINT(readability-identifier-naming)

private:
    std::shared_ptr<ImageView> _clothesView;
};

}  // namespace Ulvane
