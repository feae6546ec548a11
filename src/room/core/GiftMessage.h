#pragma once
#include "foundation/GiftSendCmdDataUser.h"
#include "foundation/Model.h"
#include "room/core/GiftRoomData.h"
#include "room/core/GiftSendCmdDataGift.h"

#include <optional>

namespace Ulvane {

// Data of "/global/gift/message": a gift notice that reaches every room.
struct GiftMessage {
    GiftRoomData room;
    GiftSendCmdDataUser sender;
    GiftSendCmdDataUser receiver;
    std::optional<GiftSendCmdDataGift> gift;  // the marquee shows its name
};
ULVANE_RECORD(GiftMessage, room, sender, receiver, gift)

}  // namespace Ulvane
