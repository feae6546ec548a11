#pragma once
#include <nlohmann/json_fwd.hpp>

namespace Ulvane::Sandbox {

class Accounts;
struct Account;
struct Outfit;
struct Room;

// JSON forms shared by many answers, written by hand so that they check the module's records.

// {sex, face, hair, eyebrow, beard, accessories, suit}
nlohmann::json OutfitJson(const Outfit& outfit);
// {id, name, icon}; for nobody, 0 and two empty texts.
nlohmann::json UserBrief(const Account* account);
// {id, name, icon, character}: a user in gift and pair messages.
nlohmann::json UserWithOutfit(const Account& account);
// Data of "/room/owner/change": {owner, owner_online, proxy_owner}, each user {id, name, icon,
// avatar_frame_name}; nobody is id 0.
nlohmann::json OwnerChange(Accounts& accounts, const Room& room);

}  // namespace Ulvane::Sandbox
