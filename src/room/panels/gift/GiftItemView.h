#pragma once
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <string_view>

namespace Ulvane {

// One gift cell, also used by the own-outfits grid. Chosen, it is tinted and ticked.
class GiftItemView : public View {
public:
    explicit GiftItemView(std::string_view assetbase);

    bool IsSelected() const { return _isSelected; }
    void SetSelected(bool selected);

    std::shared_ptr<Button> Container;
    std::shared_ptr<ImageView> IconImageView;
    std::shared_ptr<ImageView> SelectedIcon;
    std::shared_ptr<ImageView> MoneyIcon;
    std::shared_ptr<Label> TitleLabel;
    std::shared_ptr<Label> PriceLabel;

private:
    bool _isSelected = false;
};

}  // namespace Ulvane
