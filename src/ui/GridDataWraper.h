#pragma once
#include "foundation/List.h"

namespace Ulvane {

// One row of a grid's data: its items in column order, 1 to the column count of them.
template <typename DataType>
struct GridDataWraper {
    List<DataType> datas;
};

}  // namespace Ulvane
