#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Data of "/chat/state/stop": the sender has left seat `index`.
struct IMUserChatStateStopData {
    int index = 0;  // 0 to 7
};
ULVANE_RECORD(IMUserChatStateStopData, index)

}  // namespace Ulvane
