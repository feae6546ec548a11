#include "live/BeautyItemView.h"

namespace Ulvane {

BeautyItemView::BeautyItemView(std::string_view layout) : View(layout, "Live") {
    SetAbsolutePosition();  // over the strip's square cell
    TypeIconImageView = FindViewByName<ImageView>("type_icon");
    TypeNameLabel = FindViewByName<Label>("name_label");
}

}  // namespace Ulvane
