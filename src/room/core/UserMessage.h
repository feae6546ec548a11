#pragma once
#include "foundation/Json.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// The envelope of a user command as received: a custom message in the room's group.
// `UserMessageOf<T>` is the form that is sent.
struct UserMessage {
    std::string command;       // an IMUserCommand wire string
    int send_id = 0;           // the sender's account id; must match the messaging sender
    int recv_id = 0;           // the only account whose handlers run; 0 for everybody
    std::optional<Json> data;  // the command's record, kept undecoded; absent or null allowed
};
ULVANE_RECORD(UserMessage, command, send_id, recv_id, data)

}  // namespace Ulvane
