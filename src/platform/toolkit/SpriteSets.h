#pragma once
#include "platform/toolkit/RichText.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

class Image;

// The sprite sets that rich text draws from: the default set "" (also called "emoji") and the
// named ones (`<sprite="gift" name="rose">`). The layer that knows the pictures installs a
// resolver; without one, or where it has no picture, an emoji of the default set is named by
// its code points ("1F600", "2764-FE0F") and drawn in the colour font. Layout and painting ask
// at the same time, so a sprite is measured as it is drawn. Main thread only.
class SpriteSets {
public:
    struct Sprite {
        std::string name;                      // canonical name
        std::shared_ptr<const Image> picture;  // null: an emoji drawn as text
    };
    // A sprite of `set` by `name` (`index` -1) or by `index` (`name` empty), or none.
    using Resolver = std::function<std::optional<Sprite>(std::string_view set, std::string_view name, int index)>;

    // Replaces the resolver; null removes it.
    static void SetResolver(Resolver resolver);
    static std::optional<Sprite> Find(std::string_view set, std::string_view name, int index);
    // `Find` as rich text's sprite lookup.
    static RichText::SpriteLookup Lookup();
    // The text of an emoji sprite name, or none for any other name.
    static std::optional<std::string> EmojiText(std::string_view name);
    // Rich text as a reader sees it: tags removed, an emoji sprite as its emoji, a picture
    // sprite as nothing.
    static std::string ShownText(std::string_view richText);
};

}  // namespace Ulvane::Platform
