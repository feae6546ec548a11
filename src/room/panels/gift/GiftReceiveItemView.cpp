/*
 * Loads the row layout and looks up its widgets by name once, so that GiftReceiveAdapter::BindItem
 * only has to fill them in.
 */
#include "room/panels/gift/GiftReceiveItemView.h"

namespace Ulvane {

GiftReceiveItemView::GiftReceiveItemView() : View("layout_gift_receive_item", "Common") {
    UserIconImageView = FindViewByName<ImageView>("user_icon_image_view");
    UserNameLabel = FindViewByName<Label>("user_name_label");
    FlowerLabel = FindViewByName<Label>("flower_label");
    DateLabel = FindViewByName<Label>("date_label");
    SendBackButton = FindViewByName<Button>("send_back_button");
}

}  // namespace Ulvane
