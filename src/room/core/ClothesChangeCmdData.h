#pragma once
#include "foundation/GiftSendCmdDataUser.h"
#include "foundation/Model.h"
#include "room/core/OutfitCmdData.h"

#include <optional>

namespace Ulvane {

// Data of "/outfit/change": a user now wears another outfit.
struct ClothesChangeCmdData {
    GiftSendCmdDataUser user;             // with the avatar record in `character`
    std::optional<OutfitCmdData> outfit;  // its `model` becomes the avatar's `suit`
};
ULVANE_RECORD(ClothesChangeCmdData, user, outfit)

}  // namespace Ulvane
