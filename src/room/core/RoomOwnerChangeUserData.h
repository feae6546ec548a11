#pragma once
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// The owner or the proxy owner in an owner change.
struct RoomOwnerChangeUserData {
    int id = 0;
    std::string name;
    std::string icon;
    std::optional<std::string> avatar_frame_name;
};
ULVANE_RECORD(RoomOwnerChangeUserData, id, name, icon, avatar_frame_name)

}  // namespace Ulvane
