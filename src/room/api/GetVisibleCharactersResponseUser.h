#pragma once
#include "foundation/Character3DData.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// A user with an outfit; in a private room's seat list `user_id` 0 is an empty seat.
struct GetVisibleCharactersResponseUser {
    int id = 0;
    int user_id = 0;
    std::optional<Character3DData> character;
    std::optional<std::string> character_icon;
    std::optional<std::string> user_icon;
    std::optional<int> microphone_state;  // 1 open, anything else closed
    std::optional<std::string> name;
    std::optional<std::string> avatar_frame_name;
};
ULVANE_RECORD(GetVisibleCharactersResponseUser, id, user_id, character, character_icon, user_icon, microphone_state,
              name, avatar_frame_name)

}  // namespace Ulvane
