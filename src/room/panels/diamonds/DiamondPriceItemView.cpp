/*
 * Loads the card layout and looks up its three elements once, so the purchase screen can fill and
 * colour them directly.
 */
#include "room/panels/diamonds/DiamondPriceItemView.h"

namespace Ulvane {

DiamondPriceItemView::DiamondPriceItemView(std::string_view packageWord)
    : View("layout_diamond_price_item", packageWord) {
    DiamondContainer = FindViewByName<View>("diamond_container");
    DiamondAmountLabel = FindViewByName<Label>("diamond_amount_label");
    DiamondPriceLabel = FindViewByName<Label>("diamond_price_label");
}

}  // namespace Ulvane
