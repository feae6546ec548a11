#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// "/private/room/remind": the private room is about to end; `message` is the renewal dialog's text.
struct PrivateRoomRemind {
    std::string message;
    std::string end_time_message;  // read by nobody
};
ULVANE_RECORD(PrivateRoomRemind, message, end_time_message)

}  // namespace Ulvane
