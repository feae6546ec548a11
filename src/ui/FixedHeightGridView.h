#pragma once
#include "ui/GridFixedAdapter.h"
#include "ui/ListView.h"

namespace Ulvane {

// A virtualised grid of rows of one height, which the adapter computes from the list's width.
// Until the list has been laid out at a width above 0, an adapter set is only stored; the
// first such layout attaches it. Later size changes keep the row height. Made with
// `std::make_shared`. Main thread only.
template <typename ItemViewType, typename ItemDataType>
class FixedHeightGridView : public ListView {
public:
    using AdapterType = GridFixedAdapter<ItemViewType, ItemDataType>;

    explicit FixedHeightGridView(std::shared_ptr<Platform::Element> root) : ListView(std::move(root)) { Listen(); }
    FixedHeightGridView() { Listen(); }
    ~FixedHeightGridView() override { StopListening(); }

    std::shared_ptr<AdapterType> GetAdapter() const {
        return std::static_pointer_cast<AdapterType>(ListView::GetAdapter());
    }
    void SetAdapter(std::shared_ptr<AdapterType> adapter) { ListView::SetAdapter(std::move(adapter)); }
    // The width the rows were sized for; -1 until then.
    float Width() const { return _width; }

    // Binds again the row that holds item `index`, when a row shows it.
    void ReloadItem(int index) {
        if (const auto adapter = GetAdapter()) {
            RefreshItem(index / adapter->ColumnCount);
        }
    }

protected:
    void AttachAdapter(std::shared_ptr<IAdapter> adapter) override {
        if (_width <= 0) {
            StoreAdapter(std::move(adapter));
            return;
        }
        if (const auto grid = std::dynamic_pointer_cast<AdapterType>(adapter)) {
            RootElement().SetItemHeight(grid->GetLineHeight(_width));
        }
        ListView::AttachAdapter(std::move(adapter));
    }

private:
    void Listen() {
        // Captures `this`: the destructor removes the listener, and the element may outlive the view.
        _listener = RootElement().AddGeometryListener([this](float width, float /*height*/) {
            if (width <= 0) {
                return;  // not measured yet: a grid first laid out at width 0 waits for a real width
            }
            StopListening();
            _width = width;
            AttachAdapter(ListView::GetAdapter());
        });
    }
    void StopListening() {
        if (_listener != 0) {
            RootElement().RemoveGeometryListener(_listener);
            _listener = 0;
        }
    }

    float _width = -1;
    int _listener = 0;
};

}  // namespace Ulvane
