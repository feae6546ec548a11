#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Ulvane {

// The sprites of the rich-text sprite set "gift", read from the module's resource "gift_data".
// Only the gift catalogue's loading fills `SpriteSet`.
struct GiftSpriteData {
    std::string default_sprite;  // shown for a gift whose sprite is not listed
    List<std::string> sprites;

    std::set<std::string, std::less<>> SpriteSet;

    // `name` when the set holds it, else `default_sprite` (also for none).
    std::string GetSprite(std::optional<std::string_view> name) const {
        if (name && SpriteSet.contains(*name)) {
            return std::string(*name);
        }
        return default_sprite;
    }
};
ULVANE_RECORD(GiftSpriteData, default_sprite, sprites)

}  // namespace Ulvane
