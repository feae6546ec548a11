#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Data of "/action": the sender's avatar plays an action of the action catalogue.
struct IMUserActionData {
    int groupId = 0;
    int actionId = 0;  // within that group
};
ULVANE_RECORD(IMUserActionData, groupId, actionId)

}  // namespace Ulvane
