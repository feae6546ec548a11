#pragma once
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <string_view>

namespace Ulvane {

// One product card of the diamond purchase sheet: a bordered frame with the amount and the price.
class DiamondPriceItemView : public View {
public:
    explicit DiamondPriceItemView(std::string_view packageWord);

    std::shared_ptr<View> DiamondContainer;
    std::shared_ptr<Label> DiamondAmountLabel;
    std::shared_ptr<Label> DiamondPriceLabel;
};

}  // namespace Ulvane
