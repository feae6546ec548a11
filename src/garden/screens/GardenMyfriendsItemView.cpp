/*
 * Builds a ranking row from its layout and shows its place either as a badge or as a number.
 */
#include "garden/screens/GardenMyfriendsItemView.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

GardenMyfriendsItemView::GardenMyfriendsItemView() : View("layout_garden_myfriend_item", "Garden") {
    IconImageView = FindViewByName<ImageView>("icon_image_view");
    TitleLabel = FindViewByName<Label>("name_label");
    StealLabel = FindViewByName<Label>("stealnumber");
    StealBtn = FindViewByName<Button>("stolen_button");
    GoBtn = FindViewByName<Button>("go_button");
    RankLabel = FindViewByName<Label>("rank");
    Rank1 = FindViewByName<View>("rank1");
    Rank2 = FindViewByName<View>("rank2");
    Rank3 = FindViewByName<View>("rank3");
}

// Sets the label and all three badges on each call, so a reused row keeps nothing old: 2 gives an
// empty label and `Rank2`, 12 gives "12" and no badge.
void GardenMyfriendsItemView::SetRank(int rank) {
    RankLabel->SetText(rank < 4 ? std::string() : std::to_string(rank));
    SheetViews::SetDisplayed(*Rank1, rank == 1);
    SheetViews::SetDisplayed(*Rank2, rank == 2);
    SheetViews::SetDisplayed(*Rank3, rank == 3);
}

}  // namespace Ulvane
