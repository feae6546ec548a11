/*
 * Keeps a running total of what the current singer receives. Both server commands end in one
 * shared step, which drops messages for other receivers, looks the gift up in the room's list,
 * adds its worth and reports the new total.
 */
#include "room/music/stage/SongGiftScore.h"

#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/ImCommandManager.h"

namespace Ulvane {

SongGiftScore::SongGiftScore(ImCommandManager& commands, std::function<std::optional<int>()> singerId,
                             std::function<List<GiftItem>()> gifts, std::function<void(int)> changed)
    : _singerId(std::move(singerId)), _gifts(std::move(gifts)), _changed(std::move(changed)) {
    commands.RegisterServerCommand(IMServerCommand::GiftSend,
                                   std::make_shared<IMServerCommandActionOf<GiftSendCmdData>>(
                                       _lifetime, [this](const GiftSendCmdData& data) { GiftMessage(data); }));
    commands.RegisterServerCommand(IMServerCommand::OutfitUpdate,
                                   std::make_shared<IMServerCommandActionOf<GiftSendCmdData>>(
                                       _lifetime, [this](const GiftSendCmdData& data) { GiftClothesMessage(data); }));
}

void SongGiftScore::GiftMessage(const GiftSendCmdData& data) {
    if (data.gift) {
        Add(data, data.gift->id, false);
    }
}

void SongGiftScore::GiftClothesMessage(const GiftSendCmdData& data) {
    if (data.outfit) {
        Add(data, data.outfit->gift_id, true);
    }
}

void SongGiftScore::Add(const GiftSendCmdData& data, int giftId, bool outfit) {
    const auto singer = _singerId();
    if (!singer || *singer != data.receiver.id) {
        return;
    }
    for (const auto& item : _gifts()) {
        if (item.info.id != giftId) {
            continue;
        }
        // A price of 5 adds 5 for a gift of type 1, but 50 for another type or for an outfit.
        _score += (!outfit && item.info.gift_type == 1) ? item.info.price : item.info.price * 10;
        if (_changed) {
            // Called through a copy, so the function being run stays alive even if the callback
            // replaces or destroys the member.
            const auto changed = _changed;
            changed(_score);
        }
        // Only the first entry with the id counts, so a duplicate in the list does not score
        // twice.
        return;
    }
}

}  // namespace Ulvane
