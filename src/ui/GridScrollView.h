#pragma once
#include "foundation/List.h"
#include "ui/GridAdapter.h"
#include "ui/ScrollView.h"

namespace Ulvane {

// A grid that is not virtualised: every row is built and bound at once, inside a scroll view.
// For short grids. A reload takes the old rows out of the tree without destroying them (their
// views go when the last reference does). Made with `std::make_shared`. Main thread only.
template <typename ItemViewType, typename ItemDataType>
class GridScrollView : public ScrollView {
public:
    using AdapterType = GridAdapter<ItemViewType, ItemDataType>;
    using ScrollView::ScrollView;

    const std::shared_ptr<AdapterType>& GetAdapter() const { return _adapter; }
    void SetAdapter(std::shared_ptr<AdapterType> adapter) {
        _adapter = std::move(adapter);
        ReloadData();
    }

    void ReloadData() {
        for (const auto& line : LineViews) {
            line->RemoveFromSuperView();
        }
        LineViews = {};
        ItemsViews = {};
        const auto adapter = _adapter;
        if (!adapter) {
            return;
        }
        const int rows = static_cast<int>(adapter->Items().size());
        for (int row = 0; row < rows; ++row) {
            auto line = adapter->MakeItem();
            AddSubView(line);
            LineViews.push_back(line);
            adapter->BindItem(*line, row);
            for (const auto& item : line->Items) {
                ItemsViews.push_back(item);
            }
        }
    }
    // Binds item `index` again; nothing outside the item views made.
    void ReloadItem(int index) {
        if (index >= 0 && _adapter && static_cast<std::size_t>(index) < ItemsViews.size()) {
            _adapter->BindGridItem(*ItemsViews[static_cast<std::size_t>(index)], index);
        }
    }

    List<std::shared_ptr<View>> LineViews;
    List<std::shared_ptr<ItemViewType>> ItemsViews;

private:
    std::shared_ptr<AdapterType> _adapter;
};

}  // namespace Ulvane
