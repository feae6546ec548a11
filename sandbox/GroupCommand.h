#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace Ulvane::Sandbox {

struct Room;

// A user command that a member sent into a room's group, as the sandbox overheard it. The
// sender comes from the topic, which only that member may publish to, and matches `send_id`.
struct GroupCommand {
    Room& room;
    int sender = 0;
    std::string command;
    int recv_id = 0;
    nlohmann::json data;  // an object; empty when the envelope had none
};

}  // namespace Ulvane::Sandbox
