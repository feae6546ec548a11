#include "stage3d/SendGiftData.h"

#include "room/core/Gift3DInfo.h"

#include <cstdint>
#include <limits>

namespace Ulvane {

SendGiftData::SendGiftData(GiftSendCmdData giftData)
    : GiftSendInfo(std::move(giftData)), GiftInfo(Gift3DInfo::Instance()->GetGift3DData(DefinitionId(GiftSendInfo))) {}

int SendGiftData::DefinitionId(const GiftSendCmdData& giftData) {
    if (giftData.outfit) {
        // Ids come from the network: a key past the int range finds nothing rather than overflowing.
        const std::int64_t key = std::int64_t{giftData.outfit->gift_id} * 10 + giftData.outfit->colour;
        return key >= 0 && key <= std::numeric_limits<int>::max() ? static_cast<int>(key) : 0;
    }
    return giftData.gift ? giftData.gift->id : 0;
}

}  // namespace Ulvane
