/*
 * Shows a long list with only a few row elements by working out which indices the viewport covers
 * and reusing elements for them. Changes of count, height, overscan, offset or layout all end in
 * `Realize`, which compares the wanted range with `_rows` and binds what is missing. Positions
 * come from a multiplication when the height is fixed, otherwise from `_tops`, which
 * `UpdateExtent` must rebuild after `_heights` changes and before rows are placed. Callbacks may
 * call back into the list, so they run on copies of the functions and on elements held by a shared
 * pointer.
 */
#include "platform/toolkit/VirtualListElement.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Ulvane::Platform {
namespace {

// A measured row that differs less than this from what the list assumed is not moved.
constexpr float kMeasureTolerance = 0.25F;

}  // namespace

std::shared_ptr<VirtualListElement> VirtualListElement::Create() {
    return std::shared_ptr<VirtualListElement>(new VirtualListElement());
}

// Even an empty list needs this call: it gives `_tops` its single 0, which `TotalHeight` reads
// with `back()`.
VirtualListElement::VirtualListElement() : ScrollElement("ListView", Mode::Vertical) {
    UpdateExtent();
}

void VirtualListElement::SetRowCallbacks(MakeRow make, BindRow bind, DropRow drop) {
    // Dropping comes first, so the old rows are reported to the old `drop`.
    DropRows();
    _make = std::move(make);
    _bind = std::move(bind);
    _drop = std::move(drop);
    Realize();
}

void VirtualListElement::SetItemCount(int count) {
    count = std::max(0, count);
    if (count == _count) {
        return;
    }
    _count = count;
    if (_itemHeight <= 0) {
        // Items that remain keep their measured heights and new ones start at the estimate. With a
        // fixed height `_heights` stays empty.
        _heights.resize(static_cast<std::size_t>(count), _estimate);
    }
    UpdateExtent();
    // The extent is already updated here, so the old offset is checked against the new height
    // before rows are chosen.
    ScrollTo(OffsetX(), OffsetY());
    Realize();
}

void VirtualListElement::SetItemHeight(float height) {
    height = std::isfinite(height) ? std::max(0.0F, height) : 0.0F;
    if (height == _itemHeight) {
        return;
    }
    _itemHeight = height;
    // Going back to measuring forgets earlier measurements: each item starts again at the
    // estimate.
    _heights.assign(height > 0 ? 0 : static_cast<std::size_t>(_count), _estimate);
    for (auto& row : _rows) {
        row.element->SetStyle({.height = height > 0 ? Length::Px(height) : Length::Auto()});
    }
    UpdateExtent();
    for (auto& row : _rows) {
        Place(row);
    }
    Realize();
}

void VirtualListElement::SetEstimatedItemHeight(float height) {
    if (std::isfinite(height) && height > 0) {
        _estimate = height;
    }
}

void VirtualListElement::SetOverscan(int rows) {
    _overscan = std::max(0, rows);
    Realize();
}

float VirtualListElement::TotalHeight() const {
    return _itemHeight > 0 ? _itemHeight * static_cast<float>(_count) : _tops.back();
}

// An index equal to the count is allowed and gives the total height, the extra last entry of
// `_tops`.
float VirtualListElement::ItemTop(int index) const {
    index = std::clamp(index, 0, _count);
    return _itemHeight > 0 ? _itemHeight * static_cast<float>(index) : _tops[static_cast<std::size_t>(index)];
}

// May return -1 or an index past the end, which `Realize` clamps. With tops 0, 44, 88 and total
// 132, y = 50 finds 88 as the first top above it, giving item 1. The total is left out of the
// search, so a y below the content gives the last item.
int VirtualListElement::IndexAt(float y) const {
    if (_itemHeight > 0) {
        return static_cast<int>(std::floor(y / _itemHeight));
    }
    // The last item whose top is at or above y.
    const auto after = std::upper_bound(_tops.begin(), _tops.end() - 1, y);
    return static_cast<int>(after - _tops.begin()) - 1;
}

void VirtualListElement::UpdateExtent() {
    if (_itemHeight <= 0) {
        _tops.assign(_heights.size() + 1, 0);
        for (std::size_t i = 0; i < _heights.size(); ++i) {
            // Heights 44, 60, 44 give tops 0, 44, 104, 148.
            _tops[i + 1] = _tops[i] + _heights[i];
        }
    }
    const float total = TotalHeight();
    Content().SetStyle({.height = Length::Px(total)});
    SetContentSize(Content().LayoutRect().width, total);
}

void VirtualListElement::ScrollToItem(int index) {
    ScrollTo(OffsetX(), ItemTop(index));
}

void VirtualListElement::Place(Row& row) {
    if (row.index < 0) {
        row.element->SetStyle({.display = Display::None});
        return;
    }
    row.element->SetStyle({.display = Display::Flex, .translateY = Length::Px(ItemTop(row.index))});
}

void VirtualListElement::Realize() {
    // Before the first layout there is no viewport size to choose rows from; `DidLayout` calls
    // again.
    if (!_laidOut || !_make || !_bind) {
        return;
    }
    const float top = OffsetY();
    const float bottom = top + ViewportSize(1);
    const int first = std::clamp(IndexAt(top) - _overscan, 0, _count);
    // `nextafter` leaves out a row that starts exactly at the bottom edge. With 100 items of
    // height 50, offset 500, viewport 100 and overscan 2, first is 10 - 2 = 8 and last is 11 + 1 +
    // 2 = 14, so rows 8 to 13 are kept.
    int last = _count == 0 ? 0 : IndexAt(std::max(top, std::nextafter(bottom, top))) + 1 + _overscan;
    last = std::clamp(last, first, _count);

    std::vector<std::size_t> idle;
    std::vector<bool> bound(static_cast<std::size_t>(last - first), false);
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        Row& row = _rows[i];
        if (row.index >= first && row.index < last) {
            bound[static_cast<std::size_t>(row.index - first)] = true;
        } else {
            if (row.index >= 0) {
                row.index = -1;
                Place(row);
            }
            idle.push_back(i);
        }
    }
    // Copies, since a callback may replace them.
    const auto make = _make;
    const auto bind = _bind;
    for (int index = first; index < last; ++index) {
        if (bound[static_cast<std::size_t>(index - first)]) {
            continue;
        }
        std::size_t slot = 0;
        if (!idle.empty()) {
            slot = idle.back();
            idle.pop_back();
        } else {
            auto element = make();
            if (!element) {
                Log::Error("List '{}': the row factory made no element", Name());
                // Ends the whole pass, so a failing factory logs once per pass rather than once
                // per missing row.
                return;
            }
            element->SetStyle({.position = Position::Absolute,
                               .left = Length::Px(0),
                               .top = Length::Px(0),
                               .right = Length::Px(0),
                               .height = _itemHeight > 0 ? Length::Px(_itemHeight) : Length::Auto()});
            Content().Add(element);
            slot = _rows.size();
            _rows.push_back({std::move(element), -1});
        }
        Row& row = _rows[slot];
        row.index = index;
        Place(row);
        // Holds the element through `bind`, which may drop the rows; `row` must not be used after
        // that call.
        const auto element = row.element;
        bind(*element, index);
    }
}

void VirtualListElement::OffsetChanged() {
    Realize();
}

void VirtualListElement::DidLayout() {
    ScrollElement::DidLayout();
    _laidOut = true;
    if (_itemHeight <= 0) {
        bool changed = false;
        for (const auto& row : _rows) {
            // A row still waiting for layout has an outdated rectangle, and an index past the
            // count has no entry in `_heights`.
            if (row.index < 0 || row.index >= _count || row.element->NeedsLayout()) {
                continue;
            }
            float& height = _heights[static_cast<std::size_t>(row.index)];
            const float measured = row.element->LayoutRect().height;
            if (std::abs(measured - height) > kMeasureTolerance) {
                height = measured;
                changed = true;
            }
        }
        if (changed) {
            UpdateExtent();
            for (auto& row : _rows) {
                Place(row);
            }
        }
    }
    // The viewport or the row tops may have changed, so the visible range is worked out again.
    Realize();
}

void VirtualListElement::Rebind() {
    const auto bind = _bind;
    if (!bind) {
        return;
    }
    // A snapshot, since a bind may change `_rows` during the loop.
    std::vector<std::pair<std::shared_ptr<Element>, int>> bound;
    for (const auto& row : _rows) {
        if (row.index >= 0) {
            bound.emplace_back(row.element, row.index);
        }
    }
    for (const auto& [element, index] : bound) {
        bind(*element, index);
    }
}

void VirtualListElement::RebindItem(int index) {
    const auto bind = _bind;
    if (Element* row = RowAt(index); row != nullptr && bind) {
        const auto keep = row->shared_from_this();
        bind(*row, index);
    }
}

void VirtualListElement::Rebuild() {
    DropRows();
    Realize();
}

void VirtualListElement::DropRows() {
    // The list is emptied before any callback runs, so `drop` never finds the old rows through it.
    auto rows = std::move(_rows);
    _rows.clear();
    const auto drop = _drop;
    for (const auto& row : rows) {
        row.element->RemoveFromParent();
        if (drop) {
            drop(*row.element);
        }
    }
}

std::vector<int> VirtualListElement::BoundIndices() const {
    std::vector<int> indices;
    for (const auto& row : _rows) {
        if (row.index >= 0) {
            indices.push_back(row.index);
        }
    }
    // Recycling leaves `_rows` in no particular order.
    std::sort(indices.begin(), indices.end());
    return indices;
}

Element* VirtualListElement::RowAt(int index) const {
    for (const auto& row : _rows) {
        // The check for a negative index keeps -1 from matching an idle row.
        if (row.index == index && index >= 0) {
            return row.element.get();
        }
    }
    return nullptr;
}

void VirtualListElement::ApplyAttributes() {
    ScrollElement::ApplyAttributes();
    if (const std::string* text = Attribute("item-height")) {
        float height = 0;
        const auto result = std::from_chars(text->data(), text->data() + text->size(), height);
        // The pointer check refuses trailing text such as "44px"; a refused value leaves the
        // current height.
        if (result.ec == std::errc() && result.ptr == text->data() + text->size() && height >= 0) {
            SetItemHeight(height);
        } else {
            Log::Error("List '{}': item-height '{}' is not a length in units", Name(), *text);
        }
    }
    if (const std::string* text = Attribute("overscan")) {
        int rows = 0;
        const auto result = std::from_chars(text->data(), text->data() + text->size(), rows);
        if (result.ec == std::errc() && result.ptr == text->data() + text->size() && rows >= 0) {
            SetOverscan(rows);
        } else {
            Log::Error("List '{}': overscan '{}' is not a number of rows", Name(), *text);
        }
    }
}

}  // namespace Ulvane::Platform
