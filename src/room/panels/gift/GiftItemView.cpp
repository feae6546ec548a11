/*
 * Looks up the parts of a gift cell and switches its chosen look, skipping calls that change
 * nothing.
 */
#include "room/panels/gift/GiftItemView.h"

#include "room/panels/song/SheetViews.h"
#include "ui/ColorUtils.h"

namespace Ulvane {

GiftItemView::GiftItemView(std::string_view assetbase) : View("layout_gift_item", assetbase) {
    Container = FindViewByName<Button>("container");
    IconImageView = FindViewByName<ImageView>("icon_image_view");
    SelectedIcon = FindViewByName<ImageView>("selected_icon");
    MoneyIcon = FindViewByName<ImageView>("money_icon");
    TitleLabel = FindViewByName<Label>("title_label");
    PriceLabel = FindViewByName<Label>("price_label");
    // Hidden directly, because `_isSelected` already starts as false and `SetSelected(false)`
    // would return before hiding the tick.
    SheetViews::SetVisible(*SelectedIcon, false);
}

void GiftItemView::SetSelected(bool selected) {
    if (selected == _isSelected) {
        return;
    }
    _isSelected = selected;
    // A default colour takes the tint off again.
    Container->SetBackgroundColor(selected ? ColorUtils::Create(0xFF5543, 0.1F) : Platform::Color{});
    SheetViews::SetVisible(*SelectedIcon, selected);
}

}  // namespace Ulvane
