#pragma once
#include "foundation/List.h"
#include "ui/View.h"

#include <memory>

namespace Ulvane {

// One row of a grid: one container per column, and the item views made so far for the row,
// item view k always in container k. Item views are made the first time their column carries
// data and are never removed. Main thread only.
template <typename ViewType>
class GridLineView : public View {
public:
    GridLineView() = default;

    List<std::shared_ptr<ViewType>> Items;
    List<std::shared_ptr<View>> ItemContainers;

    void AddContainer(std::shared_ptr<View> container) {
        AddSubView(container);
        ItemContainers.push_back(std::move(container));
    }
    // Into the container of the next column without an item view.
    void AddItem(std::shared_ptr<ViewType> itemView) {
        ItemContainers[Items.size()]->AddSubView(itemView);
        Items.push_back(std::move(itemView));
    }
};

}  // namespace Ulvane
