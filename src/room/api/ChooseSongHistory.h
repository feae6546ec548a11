#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"

namespace Ulvane {

// Ids of songs chosen before; kept for the wire, nothing builds or reads it yet.
struct ChooseSongHistory {
    List<int> idList;
};
ULVANE_RECORD(ChooseSongHistory, idList)

}  // namespace Ulvane
