/*
 * Resolves picture names to decoded pixels for the painter and for rich text sprites, both through
 * `Find` on the one shared instance. Image layer names are passed on to `Image`; other names go
 * through the `_pictures` cache and then the packages. Scene loads, unloads and a change of
 * packages empty that cache, while anyone still holding a returned pointer keeps its pixels.
 */
#include "ui/StylePictures.h"

#include "foundation/AssetsManager.h"
#include "ui/Image.h"
#include "ui/Texture.h"

#include "platform/assets/AssetPackage.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/toolkit/SpriteSets.h"

#include <algorithm>

namespace Ulvane {
namespace {

// Names of the image layer: never package addresses.
constexpr std::string_view ImageNamePrefix = "image:";
constexpr std::size_t MaxSpriteName = 64;

// Plain ASCII ranges keep the answer independent of the locale. Dots, slashes and spaces fail, so
// none of them reaches a sprite address.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.size() <= MaxSpriteName && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

StylePictures& StylePictures::Instance() {
    static StylePictures* const instance = new StylePictures();  // lives with the process, like the services
    return *instance;
}

std::shared_ptr<const Platform::Image> StylePictures::Find(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    // Answered ahead of the cache, so `_pictures` never holds an image layer picture and its
    // pixels are asked for on each call.
    if (name.starts_with(ImageNamePrefix)) {
        const auto image = Image::Named(name);
        return image ? image->Pixels() : nullptr;
    }
    const std::string key(name);
    if (const auto found = _pictures.find(key); found != _pictures.end()) {
        return found->second;
    }
    auto picture = FromPackages(name);
    // Only hits are kept. A stored null would hide a picture that arrives later until the next
    // `Clear`.
    if (picture) {
        _pictures.emplace(key, picture);
    }
    return picture;
}

std::shared_ptr<const Platform::Image> StylePictures::FromPackages(std::string_view address) const {
    std::vector<Package*> packages;
    // An empty list differs from no list: it means that no package is searched, not that the
    // default ones are. The pointers are borrowed, so packages set here must outlive their use.
    if (_packages) {
        packages = *_packages;
    } else {
        for (const auto& package : AssetsManager::Instance().Packages()) {
            packages.push_back(package.get());
        }
    }
    for (auto* package : packages) {
        // Not yet downloaded counts as missing: the next paint asks again.
        if (package == nullptr || !package->Store().IsStored(address)) {
            continue;
        }
        auto asset = package->LoadAssetSync<Texture>(address);
        // A picture that fails to load does not end the search; a later package may still supply
        // the address.
        if (asset.Success()) {
            return asset.AssetObject().pixels;
        }
    }
    return nullptr;
}

void StylePictures::SetPackages(std::optional<std::vector<Package*>> packages) {
    _packages = std::move(packages);
    // Cached pictures may come from the previous packages, so they cannot outlast the change.
    Clear();
}

Platform::Painter::ImageSource StylePictures::Source() {
    return [](std::string_view name) { return Instance().Find(name); };
}

std::string StylePictures::SpriteAddress(std::string_view set, std::string_view name) {
    if (!IsPlainName(set) || !IsPlainName(name)) {
        return {};
    }
    return "Sprite_" + std::string(set) + "_" + std::string(name);
}

void StylePictures::Install(Platform::Engine& engine) {
    // Cleared first, so that a repeated install does not add its hooks beside the earlier ones.
    _engineHooks.Clear();
    engine.OnSceneLoaded(_engineHooks, [this](const Platform::Scene&) { Clear(); });
    engine.OnUnloading(_engineHooks, [this] { Clear(); });
    Platform::SpriteSets::SetResolver(
        [](std::string_view set, std::string_view name, int index) -> std::optional<Platform::SpriteSets::Sprite> {
            // The default set is the colour font's; named sets are pictures, by name only.
            if (set.empty() || set == "emoji" || index >= 0) {
                return std::nullopt;
            }
            // Set "gift" with name "7" gives "Sprite_gift_7". An empty address, from a name that
            // is not plain, skips the lookup.
            const auto address = SpriteAddress(set, name);
            auto picture = address.empty() ? nullptr : Instance().Find(address);
            if (!picture) {
                return std::nullopt;
            }
            return Platform::SpriteSets::Sprite{.name = std::string(name), .picture = std::move(picture)};
        });
}

}  // namespace Ulvane
