#pragma once

namespace Ulvane {

class JsonNode;

// The sample room a stand-in host enters. `code` is an entry code: never log it.
struct RoomSettings {
    int index = 1;
    int code = 0;
    bool createRoom = false;

    static RoomSettings Read(const JsonNode& node);
};

}  // namespace Ulvane
