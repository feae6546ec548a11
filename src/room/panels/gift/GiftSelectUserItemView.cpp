/*
 * Loads the receiver row and registers its tap once; the tap forwards to a replaceable handler, so
 * binding a reused row again never stacks handlers.
 */
#include "room/panels/gift/GiftSelectUserItemView.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

GiftSelectUserItemView::GiftSelectUserItemView() : View("layout_gift_select_user_item", "Common") {
    UserIconImageView = FindViewByName<ImageView>("user_icon_image_view");
    UserNameLabel = FindViewByName<Label>("user_name_label");
    OwnerLabel = FindViewByName<Label>("owner_label");
    SelectedButton = FindViewByName<Button>("selected_button");
    SheetViews::OnTap(*this, [this] {
        // Runs a copy, since the handler may lead to a reload that replaces _onClick while it
        // runs.
        if (const auto onClick = _onClick) {
            onClick();
        }
    });
}

void GiftSelectUserItemView::SetOnClickListener(std::function<void()> onClick) {
    _onClick = std::move(onClick);
}

}  // namespace Ulvane
