#pragma once
#include "foundation/Character3DData.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// A user in gift, outfit and partner messages, and the partner of seat users and room entries.
struct GiftSendCmdDataUser {
    int id = 0;
    std::string name;
    std::string icon;
    std::optional<Character3DData> character;
};
ULVANE_RECORD(GiftSendCmdDataUser, id, name, icon, character)

}  // namespace Ulvane
