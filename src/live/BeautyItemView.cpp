#include "live/BeautyItemView.h"

namespace Ulvane {

BeautyItemView::BeautyItemView(std::string_view layout) : View(layout, "Live") {
    TypeIconImageView = FindViewByName<ImageView>("type_icon");
    TypeNameLabel = FindViewByName<Label>("name_label");
}

}  // namespace Ulvane
