#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Data of "/chat/stop": the owner tells the seated user to leave seat `index`.
struct IMUserChatStopData {
    int index = 0;  // 0 to 7
};
ULVANE_RECORD(IMUserChatStopData, index)

}  // namespace Ulvane
