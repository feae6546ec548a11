#pragma once
#include "foundation/AppEnvironment.h"
#include "foundation/Async.h"
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/Gift3DData.h"
#include "room/api/GiftItem.h"
#include "room/core/GiftSpriteData.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

class Package;

// The gift catalogue "Gift_gift_info_<environment>" of the gift package: the local effect
// definition of every gift, registered by id, and the room's gift list joined from the back
// end. Each room entry loads it anew. Main thread.
struct Gift3DInfo {
    List<Gift3DData> gifts;  // in file order, with their typed configurations once loaded

    static constexpr int AnimationTypeSvga = 0;
    static constexpr int AnimationTypeUnity = 1;
    static constexpr int AnimationTypeImage = 2;
    static constexpr int AnimationTypeClothes = 3;
    static constexpr std::string_view AssetPrefix = "Gift_gift_info_";
    static constexpr std::string_view SpriteResource = "gift_data";

    // The asset of an environment: the prefix and the environment's name ("Online", ...).
    static std::string AssetOf(AppEnvironment environment);

    // The loaded catalogue and sprite list; empty before the first load. Holders keep what
    // they took.
    static std::shared_ptr<const Gift3DInfo> Instance();
    static std::shared_ptr<const GiftSpriteData> SpriteData();

    // Loads the catalogue of the build's environment from the gift package and the module's
    // sprite resource, replaces both, then starts the gift list join. A missing or malformed
    // catalogue is logged and replaces nothing; a missing or malformed sprite list is logged
    // after the catalogue was replaced and keeps the previous list. Either way no join starts.
    static void Load();
    // The same from `package` for `environment`, with `spriteText` as the sprite resource
    // (none: missing); starts no join. Returns whether both loaded, that is whether the join
    // is due.
    static bool Load(Package& package, AppEnvironment environment, const std::optional<std::string>& spriteText);
    // Starts the join of the back end's gift list for the host's room with the current
    // catalogue; it finishes later on the main thread. A failure keeps the list quietly.
    static void GetGiftData();

    // The registered definition of that id (an outfit: gift id × 10 + colour), or none.
    std::optional<Gift3DData> GetGift3DData(int id) const;
    // The room's gifts that have a definition; empty until a join completes.
    List<GiftItem> GetGiftList() const { return _giftLift; }

private:
    // Converts each definition's free-form configuration and registers it by id.
    void Register();
    static Task<> Join();

    std::map<int, Gift3DData> _giftMap;
    List<GiftItem> _giftLift;
};
ULVANE_RECORD(Gift3DInfo, gifts)

}  // namespace Ulvane
