/*
 * Loads the row layout and looks up by name the three child views that the adapter fills.
 */
#include "room/panels/blacklist/BlackListItemView.h"

namespace Ulvane {

BlackListItemView::BlackListItemView() : View("layout_black_list_item", std::nullopt) {
    UserIconImageView = FindViewByName<ImageView>("user_icon_image_view");
    UserNameLabel = FindViewByName<Label>("user_name_label");
    CancelButton = FindViewByName<Button>("cancel_button");
}

}  // namespace Ulvane
