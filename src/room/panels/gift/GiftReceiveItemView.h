#pragma once
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>

namespace Ulvane {

// One received-gift row: the sender, the gift, when, and a send-back button.
class GiftReceiveItemView : public View {
public:
    GiftReceiveItemView();

    std::shared_ptr<ImageView> UserIconImageView;
    std::shared_ptr<Label> UserNameLabel;
    std::shared_ptr<Label> FlowerLabel;
    std::shared_ptr<Label> DateLabel;
    std::shared_ptr<Button> SendBackButton;
};

}  // namespace Ulvane
