#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// A flower purchase of the back end's API that no call sends yet.
struct FlowerBuyRequestBody {
    int type = 0;
};
ULVANE_RECORD(FlowerBuyRequestBody, type)

}  // namespace Ulvane
