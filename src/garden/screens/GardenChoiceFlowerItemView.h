#pragma once
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>

namespace Ulvane {

// One row of the seed list: picture, name, description, and the price or the free mark.
class GardenChoiceFlowerItemView : public View {
public:
    GardenChoiceFlowerItemView();

    std::shared_ptr<ImageView> IconImageView;
    std::shared_ptr<Label> TitleLabel, DescLabel, DiamondLabel;
    std::shared_ptr<Button> BuyBtn;
    std::shared_ptr<View> CostView, FreeView;
};

}  // namespace Ulvane
