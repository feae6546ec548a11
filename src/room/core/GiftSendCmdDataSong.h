#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// The song of a gift message; only carried.
struct GiftSendCmdDataSong {
    int id = 0;
    std::string name;
    std::string icon;
};
ULVANE_RECORD(GiftSendCmdDataSong, id, name, icon)

}  // namespace Ulvane
