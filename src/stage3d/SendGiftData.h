#pragma once
#include "room/api/Gift3DData.h"
#include "room/core/GiftSendCmdData.h"

#include <optional>

namespace Ulvane {

enum class GiftActionState { None = 0, Playing = 1, Completed = 2 };

// One gift or outfit waiting in, or playing from, the gift queue. Jobs are compared by
// identity: the queue and the bubbles share them through `shared_ptr`.
class SendGiftData {
public:
    // Takes the catalogue entry of the message's definition id from the loaded catalogue.
    explicit SendGiftData(GiftSendCmdData giftData);
    SendGiftData(GiftSendCmdData giftData, std::optional<Gift3DData> giftInfo)
        : GiftSendInfo(std::move(giftData)), GiftInfo(std::move(giftInfo)) {}

    // The catalogue id of a message: an outfit's gift id × 10 + colour, else the gift's id, 0
    // with neither.
    static int DefinitionId(const GiftSendCmdData& giftData);

    float CurrentTime = 0;  // engine seconds when it started playing
    GiftActionState State = GiftActionState::None;
    GiftSendCmdData GiftSendInfo;
    std::optional<Gift3DData> GiftInfo;
};

}  // namespace Ulvane
