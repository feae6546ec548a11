#pragma once
#include "ui/GridAdapter.h"
#include "ui/ListView.h"

namespace Ulvane {

// A virtualised grid: a list whose rows are the rows of a `GridAdapter`.
template <typename ItemViewType, typename ItemDataType>
class GridView : public ListView {
public:
    using AdapterType = GridAdapter<ItemViewType, ItemDataType>;
    using ListView::ListView;

    std::shared_ptr<AdapterType> GetAdapter() const {
        return std::static_pointer_cast<AdapterType>(ListView::GetAdapter());
    }
    void SetAdapter(std::shared_ptr<AdapterType> adapter) { ListView::SetAdapter(std::move(adapter)); }
};

}  // namespace Ulvane
