#pragma once
#include "foundation/Json.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// The envelope of a server command, the text of a system report in the room's group. Read only.
struct ServerMessage {
    std::string command;       // an IMServerCommand wire string
    int recv_id = 0;           // the only account whose handlers run; 0 for everybody
    std::optional<Json> data;  // the command's record, kept undecoded; absent or null allowed
};
ULVANE_RECORD(ServerMessage, command, recv_id, data)

}  // namespace Ulvane
