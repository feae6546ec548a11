#pragma once
#include "ui/Adapter.h"
#include "ui/GridDataWraper.h"
#include "ui/GridLineView.h"

#include <algorithm>
#include <memory>

namespace Ulvane {

// An adapter that groups a flat list into rows of `ColumnCount` items, one list row each.
// Subclasses make and fill the item views and their per-column containers; item views are
// made lazily per row view and reused when it is rebound. Main thread only.
template <typename ViewType, typename DataType>
class GridAdapter : public Adapter<GridLineView<ViewType>, GridDataWraper<DataType>> {
public:
    using LineView = GridLineView<ViewType>;

    // At least 1.
    explicit GridAdapter(int columnCount) : ColumnCount(std::max(1, columnCount)) {}

    // The caller's flat list, kept by reference; setting it rebuilds the rows (then reload the grid).
    const List<DataType>& GridItems() const { return _items; }
    void SetGridItems(List<DataType> items) {
        _items = std::move(items);
        List<GridDataWraper<DataType>> rows;
        const int count = static_cast<int>(_items.size());
        const int lines = RowCount(count);
        for (int row = 0; row < lines; ++row) {
            GridDataWraper<DataType> line;
            for (int column = 0; column < ColumnCount; ++column) {
                const int index = column + row * ColumnCount;
                if (index < count) {
                    line.datas.push_back(_items[static_cast<std::size_t>(index)]);
                }
            }
            rows.push_back(std::move(line));
        }
        _itemWrapers = std::move(rows);
    }
    // Rows for `count` items: the ceiling of count / columns.
    int RowCount(int count) const { return count <= 0 ? 0 : (count - 1) / ColumnCount + 1; }

    List<GridDataWraper<DataType>> Items() override { return _itemWrapers; }

    std::shared_ptr<LineView> MakeItem() override {
        auto line = std::make_shared<LineView>();
        SetupGridLineView(*line);
        for (int column = 0; column < ColumnCount; ++column) {
            line->AddContainer(MakeGridItemContainer(column));
        }
        return line;
    }

    void BindItem(LineView& line, int lineIndex) override {
        BindGridLineView(line, lineIndex);
        const int count = static_cast<int>(_items.size());
        const auto columns = std::min<std::size_t>(static_cast<std::size_t>(ColumnCount), line.ItemContainers.size());
        for (std::size_t column = 0; column < columns; ++column) {
            const int index = static_cast<int>(column) + lineIndex * ColumnCount;
            auto& container = *line.ItemContainers[column];
            if (index < count) {
                container.Root().SetStyle({.visibility = Platform::Visibility::Visible});
                std::shared_ptr<ViewType> item;
                if (column < line.Items.size()) {
                    item = line.Items[column];
                    item->Root().SetStyle({.display = Platform::Display::Flex});
                } else {
                    item = MakeGridItem();
                    line.AddItem(item);
                }
                BindGridItem(*item, index);
            } else {
                // Hidden, not removed: the container keeps its share of the row's width.
                container.Root().SetStyle({.visibility = Platform::Visibility::Hidden});
                if (column < line.Items.size()) {
                    line.Items[column]->Root().SetStyle({.display = Platform::Display::None});
                }
            }
        }
    }
    void UnBindItem(LineView& /*line*/, int /*lineIndex*/) override {}

    virtual void BindGridLineView(LineView& lineView, int lineIndex) = 0;
    // Fills an item view with `GridItems()[i]`.
    virtual void BindGridItem(ViewType& view, int i) = 0;
    virtual std::shared_ptr<ViewType> MakeGridItem() = 0;
    virtual std::shared_ptr<View> MakeGridItemContainer(int columnIndex) = 0;
    // A transparent row, items spread from the top.
    virtual void SetupGridLineView(LineView& lineView) {
        lineView.Root().SetStyle({.flexDirection = Platform::FlexDirection::Row,
                                  .flexGrow = 1.0F,
                                  .justifyContent = Platform::Justify::SpaceBetween,
                                  .alignItems = Platform::Align::FlexStart,
                                  .backgroundColor = Platform::Color{}});
    }

    const int ColumnCount;

private:
    List<DataType> _items;
    List<GridDataWraper<DataType>> _itemWrapers;
};

}  // namespace Ulvane
