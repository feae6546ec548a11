/*
 * Writes the sender, receiver and picture of one gift into views the caller owns, and keeps
 * nothing itself.
 */
#include "stage3d/overlay/GiftBubbleParts.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/StringExtension.h"
#include "ui/View.h"

#include <fmt/format.h>

namespace Ulvane {

void GiftBubbleParts::Fill(const GiftSendCmdData& message, const std::string& icon, Package& gifts, ImageView& userIcon,
                           Label& userName, Label& giftName, ImageView& giftIcon) {
    userIcon.SetImage(message.sender.icon);
    userName.SetText(StringExtension::EmojiString(message.sender.name, NameLimit));
    // The name is shortened before the colour tag goes around it, so the cut cannot fall inside
    // the tag.
    giftName.SetText(
        fmt::format("赠送<color=#FFE500>{}</color>", StringExtension::EmojiString(message.receiver.name, NameLimit)));
    giftIcon.SetAssetImage(View::GetAssetAddress(icon, "Gift"), nullptr, &gifts);
}

}  // namespace Ulvane
