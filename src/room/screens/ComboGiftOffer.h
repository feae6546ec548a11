#pragma once
#include "room/core/OutfitCmdData.h"

#include <optional>

namespace Ulvane {

// The gift that the combo button sends again: the part of a gift job that the resend needs.
// An outfit gift carries its outfit and goes out as an outfit gift.
struct ComboGiftOffer {
    int giftId = 0;
    int senderId = 0;
    int receiverId = 0;
    std::optional<OutfitCmdData> outfit;
};

}  // namespace Ulvane
