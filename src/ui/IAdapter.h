#pragma once
#include "foundation/List.h"

#include <any>
#include <cstddef>
#include <memory>

namespace Ulvane {

class View;

// The one link between a list and its data: makes item views, binds one to a data position
// and tells the items, untyped. `Adapter<ViewType, DataType>` implements it over typed
// operations of the same meaning (`MakeItem`, `BindItem`, `UnBindItem`, `Items`). Lists hold
// their adapter; an adapter holds its screen weakly. Main thread only.
class IAdapter {
public:
    virtual ~IAdapter() = default;
    // A new item view, made with `std::make_shared`.
    virtual std::shared_ptr<View> MakeItemView() = 0;
    // Fills `view` with the data at `i`. Throws std::bad_cast for a view of another type.
    virtual void BindItemView(View& view, int i) = 0;
    // The counterpart of `BindItemView`; the lists never call it.
    virtual void UnBindItemView(View& view, int i) = 0;
    // The data as it is now, nulls included, and its length.
    virtual List<std::any> AnyItems() = 0;
    virtual std::size_t ItemCount() = 0;
    // A new list with the data in order, null elements left out.
    virtual List<std::any> CloneItems() = 0;
};

}  // namespace Ulvane
