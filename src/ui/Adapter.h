#pragma once
#include "ui/IAdapter.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>

namespace Ulvane {

namespace Detail {
template <typename T>
struct IsNullable : std::false_type {};
template <typename T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsNullable<std::optional<T>> : std::true_type {};

template <typename T>
bool IsNullItem(const T& item) {
    if constexpr (std::is_pointer_v<T> || IsNullable<T>::value) {
        return !item;
    } else {
        return false;
    }
}
}  // namespace Detail

// An adapter over a typed list: `ViewType` is a `View` subclass, `DataType` any copyable type.
// Subclasses implement the four typed operations; the adapter owns the list that `Items`
// returns, and the list view never changes it. Main thread only.
template <typename ViewType, typename DataType>
class Adapter : public IAdapter {
public:
    std::shared_ptr<View> MakeItemView() final { return MakeItem(); }
    void BindItemView(View& view, int i) final { BindItem(Cast(view), i); }
    void UnBindItemView(View& view, int i) final { UnBindItem(Cast(view), i); }
    List<std::any> AnyItems() final {
        List<std::any> items;
        for (const auto& item : Items()) {
            items.push_back(item);
        }
        return items;
    }
    std::size_t ItemCount() final { return Items().size(); }
    List<std::any> CloneItems() override {
        List<std::any> items;
        items.Items().reserve(Items().size());
        for (const auto& item : Items()) {
            if (!Detail::IsNullItem(item)) {
                items.push_back(item);
            }
        }
        return items;
    }

    virtual std::shared_ptr<ViewType> MakeItem() = 0;
    virtual void BindItem(ViewType& view, int i) = 0;
    virtual void UnBindItem(ViewType& view, int i) = 0;
    virtual List<DataType> Items() = 0;

private:
    static ViewType& Cast(View& view) { return dynamic_cast<ViewType&>(view); }
};

}  // namespace Ulvane
