#pragma once
#include "foundation/Character3DData.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// One user shown as a 3D character, built on the device from a seat or visible-user entry;
// never sent. An empty place is `userId` 0 with empty texts.
struct VisibleUser {
    int userId = 0;
    std::optional<Character3DData> character;
    std::string userName;
    std::string icon;
    int microphoneState = 0;  // 1 open, anything else closed
    std::optional<std::string> avatar_frame_name;
};
ULVANE_RECORD(VisibleUser, userId, character, userName, icon, microphoneState, avatar_frame_name)

}  // namespace Ulvane
