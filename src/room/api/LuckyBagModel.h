#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// A room's timed lucky bag; `id` and `type` go back when it is opened.
struct LuckyBagModel {
    int id = 0;
    int type = 0;     // 0 shows the plain button picture, others the user one
    int seconds = 0;  // until it can be opened
};
ULVANE_RECORD(LuckyBagModel, id, type, seconds)

}  // namespace Ulvane
