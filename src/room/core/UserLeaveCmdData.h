#pragma once
#include "foundation/Model.h"

#include <optional>

namespace Ulvane {

// "/user/leave": who left, and how many are in the room now when the back end says so.
struct UserLeaveCmdData {
    int id = 0;
    std::optional<int> chat_count;  // absent: the count shown stays
};
ULVANE_RECORD(UserLeaveCmdData, id, chat_count)

}  // namespace Ulvane
