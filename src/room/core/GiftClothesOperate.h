#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// The outfit choice the outfit popup hands to the gift panel; never on the wire.
struct GiftClothesOperate {
    int outfitid = 0;
    int price = 0;      // of the validity option chosen
    int validtime = 0;  // that option's validity, days
};
ULVANE_RECORD(GiftClothesOperate, outfitid, price, validtime)

}  // namespace Ulvane
