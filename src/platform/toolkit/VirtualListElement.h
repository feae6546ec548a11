#pragma once
#include "platform/toolkit/ScrollElement.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ulvane::Platform {

// A vertical list of `ItemCount` items (type "ListView") that keeps elements only for the
// visible rows and `Overscan` rows either side, inside its scroll content. Row elements come
// from `make`, are filled by `bind` and are recycled: a row that scrolls out is bound to an
// index that scrolls in, without being unbound first, so a row shows only what its last bind
// set. Rows are placed by translate, so scrolling lays out only what the binds change.
// Main thread only; the callbacks may not destroy the list.
class VirtualListElement : public ScrollElement {
public:
    using MakeRow = std::function<std::shared_ptr<Element>()>;
    using BindRow = std::function<void(Element& row, int index)>;
    // Told of a row element that the list drops for good (a rebuild, or the callbacks replaced).
    using DropRow = std::function<void(Element& row)>;

    static std::shared_ptr<VirtualListElement> Create();

    // Replaces the callbacks and drops every row element; null `make` or `bind` shows nothing.
    void SetRowCallbacks(MakeRow make, BindRow bind, DropRow drop = {});

    int ItemCount() const { return _count; }
    // Binds rows that became visible and frees rows past the new count; rows that stay keep
    // their binding (`Rebind` refreshes them). The offset is clamped to the new extent.
    void SetItemCount(int count);

    // Above 0, every row is this many layout units high. 0 (the default) measures each row at
    // its content height once bound, counting rows not yet measured as `EstimatedItemHeight`.
    float ItemHeight() const { return _itemHeight; }
    void SetItemHeight(float height);
    void SetEstimatedItemHeight(float height);
    // Rows kept beyond each edge of the viewport; 2 by default.
    void SetOverscan(int rows);

    // Binds every bound row again, or the one that shows `index` (none when it is not bound).
    void Rebind();
    void RebindItem(int index);
    // Drops every row element; new ones are made for the visible rows.
    void Rebuild();

    // Bound indices in increasing order, the row element showing one (or null), and how many
    // row elements exist, idle ones included.
    std::vector<int> BoundIndices() const;
    Element* RowAt(int index) const;
    std::size_t RowElementCount() const { return _rows.size(); }
    // The top of an item in the content, in layout units.
    float ItemTop(int index) const;
    void ScrollToItem(int index);

    // Attributes: item-height, overscan, and those of a scroll view.
    void ApplyAttributes() override;

protected:
    VirtualListElement();
    void OffsetChanged() override;
    void DidLayout() override;

private:
    struct Row {
        std::shared_ptr<Element> element;
        int index = -1;  // -1 while idle
    };
    void Realize();
    void DropRows();
    void Place(Row& row);
    void UpdateExtent();
    float TotalHeight() const;
    int IndexAt(float y) const;

    MakeRow _make;
    BindRow _bind;
    DropRow _drop;
    int _count = 0;
    float _itemHeight = 0;
    float _estimate = 44;
    int _overscan = 2;
    bool _laidOut = false;
    std::vector<Row> _rows;
    std::vector<float> _heights;  // measured rows: one per item
    std::vector<float> _tops;     // measured rows: prefix sums of `_heights`, one more than items
};

}  // namespace Ulvane::Platform
