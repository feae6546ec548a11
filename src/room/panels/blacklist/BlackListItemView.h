#pragma once
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>

namespace Ulvane {

// One user of the black list: picture, name and the un-block button.
class BlackListItemView : public View {
public:
    BlackListItemView();

    std::shared_ptr<ImageView> UserIconImageView;
    std::shared_ptr<Label> UserNameLabel;
    std::shared_ptr<Button> CancelButton;
};

}  // namespace Ulvane
