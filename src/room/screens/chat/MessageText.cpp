/*
 * Builds the rich-text pieces and pictures that the chat items put in their lines; it keeps no
 * state of its own, so the calls need no order.
 */
#include "room/screens/chat/MessageText.h"

#include "room/core/Gift3DInfo.h"

#include "foundation/AssetsManager.h"
#include "ui/AssetImagePrivoder.h"
#include "ui/StringExtension.h"
#include "ui/UrlImageProvider.h"

#include <fmt/format.h>

namespace Ulvane {

std::string MessageText::Emoji(std::string_view text) {
    return StringExtension::EmojiString(text, NameLimit);
}

// The sprite name is looked up in the sprite data; when that data is absent, the entry's own
// `sprite` value goes into the tag unchanged and the line still gets built.
std::string MessageText::Gift(const Gift3DData& gift) {
    const auto sprites = Gift3DInfo::SpriteData();
    const std::string sprite = sprites ? sprites->GetSprite(gift.sprite) : gift.sprite;
    return fmt::format("{} <size=150%><sprite=\"gift\" name=\"{}\">", gift.name, sprite);
}

std::shared_ptr<const ImageProvider> MessageText::Url(std::string url) {
    return std::make_shared<UrlImageProvider>(std::move(url));
}

std::shared_ptr<const ImageProvider> MessageText::System(bool common) {
    auto& packages = AssetsManager::Instance();
    return std::make_shared<AssetImagePrivoder>(std::string(SystemIcon), nullptr,
                                                common ? &packages.CommonPackage() : &packages.DefaultPackage());
}

}  // namespace Ulvane
