/*
 * Finds sprites for rich text by asking one shared resolver first and, where that gives nothing,
 * accepting a default-set name made of hex code points joined by hyphens. `Find` is the common
 * path: `Lookup` wraps it for the rich text parser, and `ShownText` calls it again for the sprite
 * spans that come back. `EmojiText` both tests such a name and builds its UTF-8 text.
 */
#include "platform/toolkit/SpriteSets.h"

#include <algorithm>
#include <cstdint>

namespace Ulvane::Platform {
namespace {

// Built on first use, so a resolver can be installed even during static initialisation.
SpriteSets::Resolver& Installed() {
    static SpriteSets::Resolver resolver;
    return resolver;
}

bool IsDefaultSet(std::string_view set) {
    return set.empty() || set == "emoji";
}

// `c` must be at most 0x10FFFF, which `EmojiText` checks first. 0x2764 takes three bytes: E2 9D
// A4.
void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::string> SpriteSets::EmojiText(std::string_view name) {
    std::string text;
    std::size_t start = 0;
    // `<=` gives an empty name, or one ending in a hyphen, a last empty part, which the length
    // check refuses.
    for (int parts = 0; start <= name.size(); ++parts) {
        const auto end = std::min(name.find('-', start), name.size());
        const auto part = name.substr(start, end - start);
        if (part.size() < 2 || part.size() > 6 || parts >= 16) {
            return std::nullopt;
        }
        std::uint32_t c = 0;
        for (const char digit : part) {
            const int value = digit >= '0' && digit <= '9'   ? digit - '0'
                              : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                              : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                                                             : -1;
            if (value < 0) {
                return std::nullopt;
            }
            c = c * 16 + static_cast<std::uint32_t>(value);
        }
        // Surrogates are not characters and have no valid UTF-8 form; control characters below
        // 0x20 are refused too.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c < 0x20) {
            return std::nullopt;
        }
        AppendUtf8(text, c);
        start = end + 1;
    }
    return text;
}

void SpriteSets::SetResolver(Resolver resolver) {
    Installed() = std::move(resolver);
}

std::optional<SpriteSets::Sprite> SpriteSets::Find(std::string_view set, std::string_view name, int index) {
    // Copied: a resolver may replace itself.
    if (const auto resolver = Installed()) {
        if (auto sprite = resolver(set, name, index)) {
            return sprite;
        }
    }
    // The fallback works by name only, so a lookup by index needs a resolver.
    if (IsDefaultSet(set) && index < 0 && EmojiText(name)) {
        return Sprite{.name = std::string(name)};
    }
    return std::nullopt;
}

RichText::SpriteLookup SpriteSets::Lookup() {
    return [](std::string_view set, std::string_view name, int index) -> std::optional<std::string> {
        auto sprite = Find(set, name, index);
        return sprite ? std::optional<std::string>(std::move(sprite->name)) : std::nullopt;
    };
}

std::string SpriteSets::ShownText(std::string_view richText) {
    std::string shown;
    for (const auto& span : RichText::Parse(richText, Lookup())) {
        if (span.sprite.empty()) {
            shown += span.text;
        } else if (const auto sprite = Find(span.spriteSet, span.sprite, -1); sprite && !sprite->picture) {
            // A resolver may return a pictureless sprite whose name is not code points; it adds
            // nothing.
            shown += EmojiText(span.sprite).value_or("");
        }
    }
    return shown;
}

}  // namespace Ulvane::Platform
