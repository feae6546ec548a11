/*
 * Announces a lucky-bag win as a system line naming the sender, the bag and the gift drawn.
 */
#pragma once
#include "room/api/Gift3DData.h"
#include "room/core/GiftSendCmdData.h"
#include "room/screens/chat/IMessageItem.h"
#include "room/screens/chat/MessageText.h"

#include <optional>
#include <string>

namespace Ulvane {

// What a lucky bag gave its sender.
class UserLuckyBagItem final : public IMessageItem {
public:
    UserLuckyBagItem(GiftSendCmdData cmdData, std::optional<Gift3DData> giftData)
        : cmdData(std::move(cmdData)), giftData(std::move(giftData)) {}
    std::shared_ptr<const ImageProvider> Icon() const override { return MessageText::System(false); }
    std::string Content() const override {
        // A command without a bag leaves this name empty, and the sentence is still built around
        // it.
        const std::string bag = cmdData.lucky_bag ? cmdData.lucky_bag->name : std::string();
        // The catalogue entry comes first because it adds the gift's sprite; without it the plain
        // name from the command is used, and with neither the gift is left blank.
        const std::string gift =
            giftData ? MessageText::Gift(*giftData) : (cmdData.gift ? cmdData.gift->name : std::string());
        return "<color=#FFE500>系统：</color> 恭喜 <color=#FFE500>" + MessageText::Emoji(cmdData.sender.name) +
               "</color>" + bag + "抽到" + gift;
    }
    std::string UserName() const override { return cmdData.sender.name; }

    GiftSendCmdData cmdData;
    std::optional<Gift3DData> giftData;
};

}  // namespace Ulvane
