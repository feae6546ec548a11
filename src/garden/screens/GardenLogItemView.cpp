/*
 * Loads the log row's layout and looks up its picture and two labels once, at construction.
 */
#include "garden/screens/GardenLogItemView.h"

namespace Ulvane {

GardenLogItemView::GardenLogItemView() : View("layout_garden_log_list_item", "Garden") {
    IconImageView = FindViewByName<ImageView>("icon_image_view");
    TitleLabel = FindViewByName<Label>("title_label");
    TimeLabel = FindViewByName<Label>("time_label");
}

}  // namespace Ulvane
