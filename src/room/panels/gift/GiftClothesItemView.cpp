/*
 * Loads the outfit cell's layout and looks up its picture view once.
 */
#include "room/panels/gift/GiftClothesItemView.h"

namespace Ulvane {

GiftClothesItemView::GiftClothesItemView() : View("layout_gift_clothes_item", std::nullopt) {
    _clothesView = FindViewByName<ImageView>("clothes_view");
}

}  // namespace Ulvane
