#pragma once
#include "ui/Adapter.h"
#include "ui/ListView.h"

namespace Ulvane {

// A list whose adapter is typed; setting it is setting the untyped one.
template <typename ItemViewType, typename ItemDataType>
class ListViewOf : public ListView {
public:
    using AdapterType = Adapter<ItemViewType, ItemDataType>;
    using ListView::ListView;

    std::shared_ptr<AdapterType> GetAdapter() const {
        return std::static_pointer_cast<AdapterType>(ListView::GetAdapter());
    }
    void SetAdapter(std::shared_ptr<AdapterType> adapter) { ListView::SetAdapter(std::move(adapter)); }
};

}  // namespace Ulvane
