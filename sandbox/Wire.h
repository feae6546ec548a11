#pragma once
#include <nlohmann/json_fwd.hpp>

namespace Ulvane::Sandbox {

struct Account;
struct Outfit;

// JSON forms shared by many answers, written by hand so that they check the module's records.

// {sex, face, hair, eyebrow, beard, accessories, suit}
nlohmann::json OutfitJson(const Outfit& outfit);
// {id, name, icon}; for nobody, 0 and two empty texts.
nlohmann::json UserBrief(const Account* account);
// {id, name, icon, character}: a user in gift and pair messages.
nlohmann::json UserWithOutfit(const Account& account);

}  // namespace Ulvane::Sandbox
