#pragma once
#include "room/core/GiftSendCmdData.h"

#include <string>

namespace Ulvane {

class ImageView;
class Label;
class Package;

// What the gift bubbles fill alike from a received gift: the sender's avatar and name, the line
// "赠送" and the receiver's name, and the gift's picture `icon` under the word "Gift" of `gifts`.
class GiftBubbleParts {
public:
    static constexpr int NameLimit = 100;  // source characters of a name before "..."

    static void Fill(const GiftSendCmdData& message, const std::string& icon, Package& gifts, ImageView& userIcon,
                     Label& userName, Label& giftName, ImageView& giftIcon);
};

}  // namespace Ulvane
