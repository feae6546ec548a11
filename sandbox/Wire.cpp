/*
 * Turns account and room records into JSON objects that answers and messages embed. The brief form
 * of a user is the base, and the richer forms add one key to it.
 */
#include "sandbox/Wire.h"

#include "sandbox/Accounts.h"
#include "sandbox/Rooms.h"

#include <nlohmann/json.hpp>

namespace Ulvane::Sandbox {

nlohmann::json OutfitJson(const Outfit& outfit) {
    return {{"sex", outfit.sex},         {"face", outfit.face},   {"hair", outfit.hair},
            {"eyebrow", outfit.eyebrow}, {"beard", outfit.beard}, {"accessories", outfit.accessories},
            {"suit", outfit.suit}};
}

nlohmann::json UserBrief(const Account* account) {
    if (account == nullptr) {
        return {{"id", 0}, {"name", ""}, {"icon", ""}};
    }
    return {{"id", account->id}, {"name", account->name}, {"icon", account->picture}};
}

nlohmann::json UserWithOutfit(const Account& account) {
    auto user = UserBrief(&account);
    user["character"] = OutfitJson(account.outfit);
    return user;
}

nlohmann::json OwnerChange(Accounts& accounts, const Room& room) {
    const auto user = [&](int id) {
        const auto* account = accounts.ById(id);
        auto brief = UserBrief(account);
        // An id without an account gives id 0, not the id that was looked up, and an empty frame
        // name, so the keys stay the same either way.
        brief["avatar_frame_name"] = account != nullptr ? account->avatarFrame : "";
        return brief;
    };
    return {{"owner", user(room.owner_id)},
            {"owner_online", room.present.contains(room.owner_id)},
            {"proxy_owner", user(room.proxy_owner_id)}};
}

}  // namespace Ulvane::Sandbox
