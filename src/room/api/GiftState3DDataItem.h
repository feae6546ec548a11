#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// An animator state value of one avatar of a 3D gift scene, by the other avatar's sex.
struct GiftState3DDataItem {
    int male = 0;    // the other avatar is not "female"
    int female = 0;  // the other avatar is "female"
};
ULVANE_RECORD(GiftState3DDataItem, male, female)

}  // namespace Ulvane
