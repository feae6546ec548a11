/*
 * Reaches the gift manager only through two functions bound to its owner's lifetime, because both
 * capture the manager by plain reference.
 */
#include "room/panels/gift/GiftManagerQueue.h"

namespace Ulvane {

GiftManagerQueue::GiftManagerQueue(GiftManager& manager, const Platform::Lifetime& owner)
    : _receivedGifts(owner.Bind([&manager] {
          // The history is copied into separate values, so the caller's list does not change when
          // new gifts arrive.
          std::vector<ReceivedGift> gifts;
          gifts.reserve(manager.GiftHistory.size());
          for (const auto& item : manager.GiftHistory) {
              gifts.push_back({.GiftData = item.GiftData, .GiftTime = item.GiftTime, .name = item.name});
          }
          return gifts;
      })),
      _ownChangeFailed(owner.Bind([&manager] { manager.DoNextLivebroadcastGiftAction(); })) {}

std::vector<ReceivedGift> GiftManagerQueue::ReceivedGifts() const {
    return _receivedGifts();
}

void GiftManagerQueue::OwnChangeFailed() {
    _ownChangeFailed();
}

}  // namespace Ulvane
