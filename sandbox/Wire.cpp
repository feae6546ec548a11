#include "sandbox/Wire.h"

#include "sandbox/Accounts.h"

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

}  // namespace Ulvane::Sandbox
