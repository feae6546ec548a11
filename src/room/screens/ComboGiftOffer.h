#pragma once
#include "room/core/OutfitCmdData.h"
#include "stage3d/SendGiftData.h"

#include <optional>

namespace Ulvane {

// The gift that the combo button sends again: the part of a gift job that the resend needs.
// An outfit gift carries its outfit and goes out as an outfit gift.
struct ComboGiftOffer {
    int giftId = 0;
    int senderId = 0;
    int receiverId = 0;
    std::optional<OutfitCmdData> outfit;

    // The resend of a gift job: the gift as the back end knows it (an outfit's gift entry),
    // its sender and receiver.
    static ComboGiftOffer From(const SendGiftData& data) {
        const auto& sent = data.GiftSendInfo;
        return {.giftId = sent.gift     ? sent.gift->id
                          : sent.outfit ? sent.outfit->gift_id
                                        : 0,
                .senderId = sent.sender.id,
                .receiverId = sent.receiver.id,
                .outfit = sent.outfit};
    }
};

}  // namespace Ulvane
