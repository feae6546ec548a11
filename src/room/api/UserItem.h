#pragma once
#include "foundation/Character3DData.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// A user named by a queue entry: the singer or the chorus partner.
struct UserItem {
    int id = 0;  // account id
    std::string name;
    std::string icon;
    std::optional<Character3DData> character;  // the outfit the stage dresses the avatar in
    std::optional<int> microphone_state;
};
ULVANE_RECORD(UserItem, id, name, icon, character, microphone_state)

}  // namespace Ulvane
