/*
 * Fills a grid cell with its thumbnail, the delegate's mark and a tap listener that keeps its own
 * copy of the item and index.
 */
#include "stage3d/editor/ModelAdapter.h"

namespace Ulvane {

void ModelAdapter::BindGridItem(ModelItemView& view, int i) {
    const auto item = GridItems()[static_cast<std::size_t>(i)];
    if (view.IconButton) {
        view.IconButton->SetAssetImage(View::GetAssetAddress(item.icon, "GUI"));
        view.IconButton->SetOnClickListener([this, item, i](Button&) { _callback.OnItemClicked(*this, item, i); });
    }
    view.SetIsSelected(_callback.IsSelected(*this, item));
}

}  // namespace Ulvane
