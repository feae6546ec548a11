/*
 * Looks up the row's views by their names in the layout; these names must match it, since the
 * adapter uses the pointers without a null check.
 */
#include "garden/screens/GardenChoiceDogItemView.h"

namespace Ulvane {

GardenChoiceDogItemView::GardenChoiceDogItemView() : View("layout_garden_choicedog_item", "Garden") {
    IconImageView = FindViewByName<ImageView>("icon_image_view");
    NameLabel = FindViewByName<Label>("title_label");
    DescLabel = FindViewByName<Label>("desc_label");
    DiamondLabel = FindViewByName<Label>("diamondnumber");
    BuyBtn = FindViewByName<Button>("buy_button");
    OnpatrolBtn = FindViewByName<Button>("onpatrol_button");
    HaveboughtBtn = FindViewByName<Button>("havebought_button");
}

}  // namespace Ulvane
