/*
 * Feeds a virtualised list element from a snapshot of the adapter's items. Attaching takes the
 * snapshot and installs three row callbacks, through which the element asks for a row, binds it to
 * an index and drops it. A map keyed by the row's element keeps each item view alive until its row
 * is dropped. The callbacks reach the list through a weak pointer, so the list must be owned by a
 * `shared_ptr` before it is attached.
 */
#include "ui/ListView.h"

#include "ui/DummyItem.h"
#include "ui/ScrollView.h"
#include "ui/ViewUserData.h"

namespace Ulvane {

ListView::ListView() : ListView(Platform::VirtualListElement::Create()) {}

ListView::ListView(std::shared_ptr<Platform::Element> root) : ViewOf(std::move(root)) {
    _scrollview = std::make_shared<ScrollView>(RootPointer());
    Root().UserData() = ViewUserData{this};  // the scroll view's wrapper named itself there
}

ListView::~ListView() = default;

void ListView::AttachAdapter(std::shared_ptr<IAdapter> adapter) {
    _adapter = std::move(adapter);
    if (!_adapter) {
        Detach();
        return;
    }
    Attach();
}

void ListView::Attach() {
    if (!_adapter) {
        Detach();
        return;
    }
    SetItemsSource();
    Install();
}

void ListView::Detach() {
    _attached = false;
    _itemsSource = {};
    DropAll();
    RootElement().SetItemCount(0);
}

void ListView::SetItemsSource() {
    if (!_adapter) {
        return;
    }
    auto items = _adapter->CloneItems();
    // One item becomes two entries, the second being the dummy; an empty snapshot, or one of two
    // or more, stays as it is.
    if (items.size() == 1) {
        items.push_back(DummyItem::Entry());
    }
    _itemsSource = std::move(items);
}

void ListView::Install() {
    // Rows go first, so that the new count is never bound by the old callbacks.
    DropAll();
    auto& list = RootElement();
    list.SetItemCount(static_cast<int>(_itemsSource.size()));
    // A strong pointer would make a cycle: the list holds the element, and the element holds these
    // callbacks.
    const auto weak = weak_from_this();
    const auto self = [weak] { return std::static_pointer_cast<ListView>(weak.lock()); };
    list.SetRowCallbacks(
        [self]() -> std::shared_ptr<Platform::Element> {
            const auto list = self();
            return list ? list->MakeRow() : nullptr;
        },
        [self](Platform::Element& element, int index) {
            if (const auto list = self()) {
                list->BindRow(element, index);
            }
        },
        [self](Platform::Element& element) {
            if (const auto list = self()) {
                list->DropRow(element);
            }
        });
    _attached = true;
}

// Leaves a drop callback but none to make or bind, so rows can still be destroyed while no new
// ones are filled.
void ListView::DropAll() {
    const auto weak = weak_from_this();
    RootElement().SetRowCallbacks({}, {}, [weak](Platform::Element& element) {
        if (const auto list = std::static_pointer_cast<ListView>(weak.lock())) {
            list->DropRow(element);
        }
    });
}

// An adapter that is stored but not yet attached is left alone, since `Attach` takes its first
// snapshot.
void ListView::ReloadData(bool /*rebuild*/) {
    if (!_adapter) {
        Detach();
    } else if (_attached) {
        SetItemsSource();
        Install();
    }
}

void ListView::Refresh() {
    RootElement().Rebind();
}

void ListView::RefreshItem(int index) {
    RootElement().RebindItem(index);
}

void ListView::Destroy() {
    // The adapter stays set, so this flag is what keeps a later `ReloadData` from installing the
    // callbacks again.
    _attached = false;
    DropAll();
    ViewOf::Destroy();
}

std::shared_ptr<Platform::Element> ListView::MakeRow() {
    const auto adapter = _adapter;
    auto view = adapter ? adapter->MakeItemView() : nullptr;
    if (!view) {
        return nullptr;
    }
    auto element = view->RootPointer();
    _items[element.get()] = Item{.view = std::move(view)};
    return element;
}

void ListView::BindRow(Platform::Element& element, int index) {
    const auto* data = std::any_cast<ViewUserData>(&element.UserData());
    if (data == nullptr || data->Container == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= _itemsSource.size()) {
        return;
    }
    const auto found = _items.find(&element);
    if (DummyItem::Is(_itemsSource[static_cast<std::size_t>(index)])) {
        // Only the first hiding saves the visibility. A repeated bind to the dummy would otherwise
        // save Hidden as the value to restore.
        if (found != _items.end() && !found->second.hiddenForDummy) {
            found->second.hiddenForDummy = true;
            found->second.visibilityBefore = element.InlineStyle().visibility;
        }
        element.SetStyle({.visibility = Platform::Visibility::Hidden});
        return;
    }
    const auto adapter = _adapter;
    // The snapshot may be older than the data: a shrunken list has no such item to bind.
    if (!adapter || static_cast<std::size_t>(index) >= adapter->ItemCount()) {
        return;
    }
    if (found != _items.end() && found->second.hiddenForDummy) {
        // Undo only the slot's hiding: whatever visibility the item set itself stays.
        found->second.hiddenForDummy = false;
        auto style = element.InlineStyle();
        style.visibility = found->second.visibilityBefore;
        // The copy in `style` carries the other inline values across the clear, and an empty saved
        // visibility leaves that one unset.
        element.ClearInlineStyle();
        element.SetStyle(style);
    }
    const auto keep = found != _items.end() ? found->second.view : nullptr;  // the bind may drop rows
    adapter->BindItemView(*data->Container, index);
}

// The entry leaves the map before `Destroy` runs, so a nested drop of the same row finds none,
// while the local `item` keeps the view alive until the end.
void ListView::DropRow(Platform::Element& element) {
    const auto found = _items.find(&element);
    auto item = found != _items.end() ? std::move(found->second) : Item{};
    if (found != _items.end()) {
        _items.erase(found);
    }
    const auto* data = std::any_cast<ViewUserData>(&element.UserData());
    if (data != nullptr && data->Container != nullptr) {
        data->Container->Destroy();
    }
}

}  // namespace Ulvane
