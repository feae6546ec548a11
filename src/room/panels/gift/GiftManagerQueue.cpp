#include "room/panels/gift/GiftManagerQueue.h"

#include <utility>

namespace Ulvane {

GiftManagerQueue::GiftManagerQueue(GiftManager& manager, std::weak_ptr<void> alive)
    : _manager(manager), _alive(std::move(alive)) {}

std::vector<ReceivedGift> GiftManagerQueue::ReceivedGifts() const {
    std::vector<ReceivedGift> gifts;
    if (_alive.expired()) {
        return gifts;
    }
    gifts.reserve(_manager.GiftHistory.size());
    for (const auto& item : _manager.GiftHistory) {
        gifts.push_back({.GiftData = item.GiftData, .GiftTime = item.GiftTime, .name = item.name});
    }
    return gifts;
}

void GiftManagerQueue::OwnChangeFailed() {
    if (!_alive.expired()) {
        _manager.DoNextLivebroadcastGiftAction();
    }
}

}  // namespace Ulvane
