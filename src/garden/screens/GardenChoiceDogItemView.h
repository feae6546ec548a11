#pragma once
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>

namespace Ulvane {

// One row of the dog list: picture, name, description, price and the state's button.
class GardenChoiceDogItemView : public View {
public:
    GardenChoiceDogItemView();

    std::shared_ptr<ImageView> IconImageView;
    std::shared_ptr<Label> NameLabel, DescLabel, DiamondLabel;
    std::shared_ptr<Button> BuyBtn, OnpatrolBtn, HaveboughtBtn;
};

}  // namespace Ulvane
