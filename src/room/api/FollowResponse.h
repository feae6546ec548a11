#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// The relation after a follow, or the current one: a FollowState value.
struct FollowResponse {
    int attention_status = 0;
};
ULVANE_RECORD(FollowResponse, attention_status)

}  // namespace Ulvane
