#pragma once
#include "room/core/GiftSendCmdData.h"

#include <chrono>
#include <string>
#include <vector>

namespace Ulvane {

// A gift the signed-in user received in this room.
struct ReceivedGift {
    GiftSendCmdData GiftData;
    std::chrono::system_clock::time_point GiftTime;  // when it arrived
    std::string name;                                // the catalogue's name, else the gift's own
};

// What the gift sheet uses of the room's gift queue; the room's screen adapts its queue to it.
// Main thread.
class GiftPanelQueue {
public:
    virtual ~GiftPanelQueue() = default;
    // Oldest first, since the room's managers were built.
    virtual std::vector<ReceivedGift> ReceivedGifts() const = 0;
    // The own outfit change was refused: the queue, which waits for it, goes on.
    virtual void OwnChangeFailed() = 0;
};

}  // namespace Ulvane
