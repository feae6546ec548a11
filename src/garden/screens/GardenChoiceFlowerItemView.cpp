/*
 * Looks up the row's views by their names in the layout. The cost and free parts are separate
 * views, so the adapter can show one and hide the other.
 */
#include "garden/screens/GardenChoiceFlowerItemView.h"

namespace Ulvane {

GardenChoiceFlowerItemView::GardenChoiceFlowerItemView() : View("layout_garden_choiceflower_item", "Garden") {
    IconImageView = FindViewByName<ImageView>("icon_image_view");
    TitleLabel = FindViewByName<Label>("title_label");
    DescLabel = FindViewByName<Label>("desc_label");
    DiamondLabel = FindViewByName<Label>("diamondnumber");
    BuyBtn = FindViewByName<Button>("buy_button");
    CostView = FindViewByName<View>("cost");
    FreeView = FindViewByName<View>("free");
}

}  // namespace Ulvane
