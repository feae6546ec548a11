/*
 * Looks up the cell's parts by name in its layout and, on a change of selection, restyles the ones
 * that were found.
 */
#include "room/screens/actions/ActionItemView.h"

#include "ui/UlvaneColor.h"

namespace Ulvane {

ActionItemView::ActionItemView() : View("layout_action_list_item", std::nullopt) {
    Container = FindViewByName<Button>("container");
    IconImageView = FindViewByName<ImageView>("icon_image_view");
    SelectedIcon = FindViewByName<View>("selected_icon");
    TitleLabel = FindViewByName<Label>("title_label");
}

void ActionItemView::SetIsSelected(bool selected) {
    // A new cell told that it is unselected returns here, so until its first selection it looks as
    // the layout made it.
    if (selected == _isSelected) {
        return;
    }
    _isSelected = selected;
    if (Container) {
        auto tint = UlvaneColor::Red;
        tint.a = 0.1F;
        Container->SetBackgroundColor(selected ? tint : Platform::Color{});
    }
    if (SelectedIcon) {
        SelectedIcon->Root().SetStyle(
            {.visibility = selected ? Platform::Visibility::Visible : Platform::Visibility::Hidden});
    }
}

}  // namespace Ulvane
