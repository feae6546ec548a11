#pragma once
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// The envelope of a user command as sent: `data` is the record itself, written as a nested
// object, or null when there is none.
template <Record T>
struct UserMessageOf {
    std::string command;
    int send_id = 0;
    int recv_id = 0;
    std::optional<T> data;

    ULVANE_RECORD_IN_BODY(UserMessageOf, command, send_id, recv_id, data)
};

}  // namespace Ulvane
