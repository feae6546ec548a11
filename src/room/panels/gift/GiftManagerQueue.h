#pragma once
#include "room/panels/gift/GiftPanelQueue.h"
#include "stage3d/gift/GiftManager.h"

#include <memory>
#include <vector>

namespace Ulvane {

// The room's gift queue as the gift sheet sees it. It outlives the sheet, so that a wear
// request that fails after the sheet has closed still lets the queue go on; `alive` is the
// token of whatever owns `manager` (the room's main screen), and once it is gone every call
// does nothing. Main thread.
class GiftManagerQueue final : public GiftPanelQueue {
public:
    GiftManagerQueue(GiftManager& manager, std::weak_ptr<void> alive);

    std::vector<ReceivedGift> ReceivedGifts() const override;
    // The sheet has already cleared the own-outfit flag; this posts the queue's next step.
    void OwnChangeFailed() override;

private:
    GiftManager& _manager;
    std::weak_ptr<void> _alive;
};

}  // namespace Ulvane
