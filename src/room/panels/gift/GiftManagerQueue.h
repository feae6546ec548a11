#pragma once
#include "platform/base/Lifetime.h"
#include "room/panels/gift/GiftPanelQueue.h"
#include "stage3d/gift/GiftManager.h"

#include <functional>
#include <vector>

namespace Ulvane {

// The room's gift queue as the gift sheet sees it. It outlives the sheet, so that a wear
// request that fails after the sheet has closed still lets the queue go on; `owner` is the
// lifetime of whatever owns `manager` (the room's main screen), and once it has ended every
// call does nothing. Main thread.
class GiftManagerQueue final : public GiftPanelQueue {
public:
    GiftManagerQueue(GiftManager& manager, const Platform::Lifetime& owner);

    std::vector<ReceivedGift> ReceivedGifts() const override;
    // The sheet has already cleared the own-outfit flag; this posts the queue's next step.
    void OwnChangeFailed() override;

private:
    std::function<std::vector<ReceivedGift>()> _receivedGifts;
    std::function<void()> _ownChangeFailed;
};

}  // namespace Ulvane
