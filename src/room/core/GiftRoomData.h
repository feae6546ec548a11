#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// The room of a marquee message.
struct GiftRoomData {
    int id = 0;        // 0: no room to move to
    std::string name;  // carried only
};
ULVANE_RECORD(GiftRoomData, id, name)

}  // namespace Ulvane
