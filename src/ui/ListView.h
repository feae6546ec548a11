#pragma once
#include "platform/toolkit/VirtualListElement.h"
#include "ui/IAdapter.h"
#include "ui/ViewOf.h"

#include <any>
#include <memory>
#include <optional>
#include <unordered_map>

namespace Ulvane {

class ScrollView;

// A scrolling list over the toolkit's virtualised list element: only the visible rows (and a
// few either side) have item views, and a row that scrolls out is bound again to a row that
// scrolls in, without unbinding. The list shows a snapshot of the adapter's data taken at
// `SetAdapter` and `ReloadData`; `Refresh` and `RefreshItem` bind against that snapshot while
// the adapter binds from its current data. A one-item snapshot carries `DummyItem` as a
// second, invisible entry. The list owns its item views and destroys them when the element
// drops their rows (a reload, a new adapter, `Destroy`). Made with `std::make_shared`.
// Main thread only.
class ListView : public ViewOf<Platform::VirtualListElement> {
public:
    // A new list element, or one of a layout.
    ListView();
    explicit ListView(std::shared_ptr<Platform::Element> root);
    ~ListView() override;

    static bool Accepts(const Platform::Element& element) {
        return dynamic_cast<const Platform::VirtualListElement*>(&element) != nullptr;
    }

    const std::shared_ptr<IAdapter>& GetAdapter() const { return _adapter; }
    // Attaches `adapter` and shows its data at once; null detaches (no rows, no callbacks).
    void SetAdapter(std::shared_ptr<IAdapter> adapter) { AttachAdapter(std::move(adapter)); }
    // The list element as a scroll view.
    const std::shared_ptr<ScrollView>& GetScrollView() const { return _scrollview; }

    // A new snapshot and a full rebuild of the rows (`rebuild` changes nothing); without an
    // adapter, detaches.
    void ReloadData(bool rebuild = true);
    // Binds the visible rows, or the one row showing `index`, again against the snapshot.
    void Refresh();
    void RefreshItem(int index);

    // The entries the element shows.
    const List<std::any>& ItemsSource() const { return _itemsSource; }

    // Destroys the item views, then the view.
    void Destroy() override;

protected:
    // What `SetAdapter` does; a grid that must wait for its width overrides it.
    virtual void AttachAdapter(std::shared_ptr<IAdapter> adapter);
    // Stores the adapter without attaching it, and attaches the stored one.
    void StoreAdapter(std::shared_ptr<IAdapter> adapter) { _adapter = std::move(adapter); }
    void Attach();
    bool IsAttached() const { return _attached; }

private:
    struct Item {
        std::shared_ptr<View> view;
        // Set while the row is hidden as the `DummyItem` slot, with the visibility it had.
        bool hiddenForDummy = false;
        std::optional<Platform::Visibility> visibilityBefore;
    };
    void SetItemsSource();
    void Detach();
    void Install();
    void DropAll();
    std::shared_ptr<Platform::Element> MakeRow();
    void BindRow(Platform::Element& element, int index);
    void DropRow(Platform::Element& element);

    std::shared_ptr<IAdapter> _adapter;
    std::shared_ptr<ScrollView> _scrollview;
    List<std::any> _itemsSource;
    bool _attached = false;
    std::unordered_map<Platform::Element*, Item> _items;
};

}  // namespace Ulvane
