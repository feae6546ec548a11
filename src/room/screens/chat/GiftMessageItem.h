/*
 * Formats a gift event as a chat line from its own copies of the event and the catalogue entry.
 */
#pragma once
#include "room/api/Gift3DData.h"
#include "room/core/GiftSendCmdData.h"
#include "room/screens/chat/IMessageItem.h"
#include "room/screens/chat/MessageText.h"

#include <optional>
#include <string>

namespace Ulvane {

// A gift or an outfit sent in the room.
class GiftMessageItem final : public IMessageItem {
public:
    GiftMessageItem(GiftSendCmdData cmdData, std::optional<Gift3DData> giftData)
        : cmdData(std::move(cmdData)), giftData(std::move(giftData)) {}
    std::shared_ptr<const ImageProvider> Icon() const override { return MessageText::Url(cmdData.sender.icon); }
    // From A to B this reads "A 送给 B" with both names in yellow, then the gift's text; without
    // `giftData` the line ends after the receiver's name.
    std::string Content() const override {
        return "<color=#FFE500>" + MessageText::Emoji(cmdData.sender.name) + "</color> 送给 <color=#FFE500> " +
               MessageText::Emoji(cmdData.receiver.name) + " </color> " +
               (giftData ? MessageText::Gift(*giftData) : std::string());
    }
    std::string UserName() const override { return cmdData.sender.name; }

    GiftSendCmdData cmdData;
    std::optional<Gift3DData> giftData;
};

}  // namespace Ulvane
