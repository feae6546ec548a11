#pragma once
#include "foundation/Character3DData.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// A user named by an entry of the song queue: who chose it, or the chorus partner.
struct UserItem {
    int id = 0;
    std::string name;
    std::string icon;
    std::optional<Character3DData> character;
    std::optional<int> microphone_state;
};
ULVANE_RECORD(UserItem, id, name, icon, character, microphone_state)

}  // namespace Ulvane
