/*
 * Loads the gift catalogue and its sprite list, then fills in the room's gift list from the back
 * end. A load reads and registers a catalogue completely before it replaces the shared one, so a
 * reader of `Instance` finds either the old or the new catalogue. The join runs later as a
 * coroutine and writes its result into whichever catalogue is current by then. Catalogue and
 * sprite list are replaced separately, so one can be newer than the other.
 */
#include "room/core/Gift3DInfo.h"

#include "foundation/AssetsManager.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/EnumNames.h"
#include "foundation/NetworkManager.h"
#include "foundation/SettingsResources.h"
#include "host/GetRoomInfoResult.h"
#include "host/NativeUtils.h"
#include "room/api/GiftListRequest.h"
#include "room/core/LoadCatalogue.h"

#include "platform/base/Log.h"

#include <exception>

namespace Ulvane {

using Platform::Log;

namespace {

// Returned by reference so that `Load` can swap the pointer. It starts with an empty catalogue
// rather than null, and `Load` stores only a built one, so callers need no null check.
std::shared_ptr<Gift3DInfo>& Current() {
    static std::shared_ptr<Gift3DInfo> current = std::make_shared<Gift3DInfo>();
    return current;
}

std::shared_ptr<const GiftSpriteData>& CurrentSprites() {
    static std::shared_ptr<const GiftSpriteData> current = std::make_shared<const GiftSpriteData>();
    return current;
}

// Reads the typed configuration of the gift's type; false when it does not convert.
bool ReadConfiguration(Gift3DData& gift) {
    const bool typed = gift.animation_type == Gift3DInfo::AnimationTypeSvga ||
                       gift.animation_type == Gift3DInfo::AnimationTypeUnity ||
                       gift.animation_type == Gift3DInfo::AnimationTypeImage;
    // Outfits and unlisted types need no configuration: they pass this test, reach the `default`
    // case and return true.
    if (typed && !gift.animation_config) {
        Log::Warning("gift {} has no effect configuration", gift.id);
        return false;
    }
    try {
        switch (gift.animation_type) {
            case Gift3DInfo::AnimationTypeSvga:
                gift.SvgaAnimationConfig = FromJsonObject<Gift3DDataAnimationSvga>(gift.animation_config.value());
                break;
            case Gift3DInfo::AnimationTypeUnity:
                gift.UnityAnimationConfig = FromJsonObject<Gift3DDataAnimationUnity>(gift.animation_config.value());
                break;
            case Gift3DInfo::AnimationTypeImage:
                gift.ImageAnimationConfig = FromJsonObject<Gift3DDataAnimationImage>(gift.animation_config.value());
                break;
            default:
                break;
        }
        return true;
    } catch (const std::exception& error) {
        Log::Warning("gift {} has no effect configuration: {}", gift.id, error.what());
        return false;
    }
}

// The sprite list of the resource text; none (logged) when it is missing or malformed.
std::shared_ptr<const GiftSpriteData> ReadSprites(const std::optional<std::string>& text) {
    if (!text) {
        Log::Error("gift sprite list {} is missing", Gift3DInfo::SpriteResource);
        return nullptr;
    }
    auto sprites = std::make_shared<GiftSpriteData>();
    try {
        *sprites = FromJsonString<GiftSpriteData>(*text);
    } catch (const std::exception& error) {
        Log::Error("gift sprite list {} did not load: {}", Gift3DInfo::SpriteResource, error.what());
        return nullptr;
    }
    // `SpriteSet` is not part of the record, so parsing leaves it empty. Without this loop
    // `GetSprite` would answer `default_sprite` for every name.
    for (const auto& name : sprites->sprites) {
        sprites->SpriteSet.insert(name);
    }
    return sprites;
}

}  // namespace

// For `Online` this gives "Gift_gift_info_Online".
std::string Gift3DInfo::AssetOf(AppEnvironment environment) {
    return std::string(AssetPrefix) + NameOf(environment);
}

std::shared_ptr<const Gift3DInfo> Gift3DInfo::Instance() {
    return Current();
}

std::shared_ptr<const GiftSpriteData> Gift3DInfo::SpriteData() {
    return CurrentSprites();
}

void Gift3DInfo::Load() {
    const auto environment = BuildConfigManager::Instance().GetBuildConfigs().Environment;
    if (Load(AssetsManager::Instance().GiftPackage(), environment, SettingsResources::Find(SpriteResource))) {
        GetGiftData();
    }
}

bool Gift3DInfo::Load(Package& package, AppEnvironment environment, const std::optional<std::string>& spriteText) {
    auto loaded = LoadCatalogue<Gift3DInfo>(package, AssetOf(environment));
    if (!loaded) {
        return false;
    }
    auto catalogue = std::make_shared<Gift3DInfo>(std::move(*loaded));
    // Must come before the swap below: until it has run, `GetGift3DData` finds nothing in the new
    // catalogue. Its gift list stays empty until a join completes.
    catalogue->Register();
    Current() = std::move(catalogue);
    auto sprites = ReadSprites(spriteText);
    if (!sprites) {
        return false;
    }
    CurrentSprites() = std::move(sprites);
    return true;
}

void Gift3DInfo::GetGiftData() {
    // Bound to the application's lifetime, so leaving a room does not end a join under way.
    ApplicationLifetime().Start(Join);
}

Task<> Gift3DInfo::Join() {
    try {
        const int roomId = NativeUtils::GetRoomInfo().id;
        auto answer = co_await NetworkManager::Instance().SendAsync<GiftListResponse>(GiftListRequest(roomId));
        const auto& list = answer.Value().Data.list;
        // The catalogue current on arrival: a later load joins into its own instance.
        const auto catalogue = Current();
        // The result is built in full before it is assigned, so an exception in the join leaves
        // the old list whole. Holders of this same catalogue see the new list too, since they
        // share the object.
        auto joined = JoinGiftList(list, [&catalogue](int id) { return catalogue->GetGift3DData(id); });
        catalogue->_giftLift = std::move(joined);
    } catch (...) {
        // The list keeps what it had: the join is quiet by design.
    }
}

std::optional<Gift3DData> Gift3DInfo::GetGift3DData(int id) const {
    const auto found = _giftMap.find(id);
    if (found == _giftMap.end()) {
        return std::nullopt;
    }
    return found->second;
}

void Gift3DInfo::Register() {
    for (auto& gift : gifts) {
        if (!ReadConfiguration(gift)) {
            gift.SvgaAnimationConfig.reset();
            gift.UnityAnimationConfig.reset();
        }
        // The fixed times below go into this copy only. An image gift that the file gives a time
        // of 2 is registered with 5, while its entry in `gifts` keeps 2.
        auto registered = gift;
        if (gift.animation_type == AnimationTypeImage) {
            registered.animation_time = 5;
        } else if (gift.animation_type == AnimationTypeClothes) {
            registered.animation_time = 6;
        }
        // When two definitions share an id, the later one in file order wins.
        _giftMap.insert_or_assign(gift.id, std::move(registered));
    }
}

}  // namespace Ulvane
