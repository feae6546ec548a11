#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Data of "/chat/force/stop": the owner removes a seated user who did not leave.
struct IMUserChatForceStopData {
    int index = 0;  // 0 to 7
};
ULVANE_RECORD(IMUserChatForceStopData, index)

}  // namespace Ulvane
