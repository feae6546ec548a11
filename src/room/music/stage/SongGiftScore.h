#pragma once
#include "foundation/List.h"
#include "platform/base/Lifetime.h"
#include "room/api/GiftItem.h"
#include "room/core/GiftSendCmdData.h"

#include <functional>
#include <optional>

namespace Ulvane {

class ImCommandManager;

// The current song's gift score: the worth of the gifts and outfits its singer receives while
// it is sung. A gift counts its price when its `gift_type` is 1 and ten times its price
// otherwise; an outfit ten times its price. Shared by the karaoke and live song stages.
// Main thread only.
class SongGiftScore {
public:
    // The handlers of "/gift/send" and "/outfit/send" stay registered with `commands` while
    // this lives. `singerId` answers the current song's chooser, none without a song; `gifts`
    // is the room's server gift list; `changed` hears every new total.
    SongGiftScore(ImCommandManager& commands, std::function<std::optional<int>()> singerId,
                  std::function<List<GiftItem>()> gifts, std::function<void(int)> changed);

    // A new song starts at 0; nobody is told.
    void Reset() { _score = 0; }
    int Score() const { return _score; }

    void GiftMessage(const GiftSendCmdData& data);
    void GiftClothesMessage(const GiftSendCmdData& data);

private:
    // Adds the worth of catalogue entry `giftId` when the singer received it.
    void Add(const GiftSendCmdData& data, int giftId, bool outfit);

    std::function<std::optional<int>()> _singerId;
    std::function<List<GiftItem>()> _gifts;
    std::function<void(int)> _changed;
    int _score = 0;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
