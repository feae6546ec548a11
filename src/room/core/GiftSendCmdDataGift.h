#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// The gift of a gift or marquee message.
struct GiftSendCmdDataGift {
    int id = 0;  // the key into the gift catalogue and the room's gift list
    std::string name;
    int selected_id = 0;  // 0, or the catalogue entry whose prop the singer takes after a 3D gift
};
ULVANE_RECORD(GiftSendCmdDataGift, id, name, selected_id)

}  // namespace Ulvane
