// The avatar each account has saved: its outfit and its icon, read by the rooms and the avatar
// editor, and stored by the editor after it has uploaded the icon with a token from here. A
// stored outfit shows in every later answer that carries the account's outfit.
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/RouteTable.h"
#include "sandbox/SafePath.h"
#include "sandbox/Wire.h"
#include "sandbox/World.h"
#include "sandbox/features/Upload.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace Ulvane::Sandbox {
namespace {

constexpr int iconUpload = 2;  // the kind of upload the token route knows

// The outfit of an update's body; refuses one that lacks a part or names no known sex.
Outfit OutfitOf(const nlohmann::json& body) {
    const auto model = body.find("model");
    if (model == body.end() || !model->is_object()) {
        throw Refusal(400, "参数错误：model");
    }
    const auto part = [&](const char* name) {
        const auto found = model->find(name);
        if (found == model->end() || !found->is_string()) {
            throw Refusal(400, fmt::format("参数错误：model.{}", name));
        }
        return found->get<std::string>();
    };
    Outfit outfit{.sex = part("sex"),
                  .face = part("face"),
                  .hair = part("hair"),
                  .eyebrow = part("eyebrow"),
                  .beard = part("beard"),
                  .accessories = part("accessories"),
                  .suit = part("suit")};
    if (outfit.sex != "male" && outfit.sex != "female") {
        throw Refusal(400, "参数错误：model.sex");
    }
    return outfit;
}

}  // namespace

class Characters : public Feature {
public:
    explicit Characters(World& world) : _world(world) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Get(Base::Karaoke, "karaoke/user/character", Access::Account,
                   [this](ApiCall& call) { return Saved(call.User()); });
        routes.Get(Base::Karaoke, "karaoke/user/default/character", Access::Account,
                   [this](ApiCall& call) { return Saved(call.User()); });
        routes.Get(Base::Api, "user/getqiniuKey", Access::Account, [this](ApiCall& call) {
            if (call.QueryInt("type") != iconUpload) {
                throw Refusal(400, "参数错误：type");
            }
            const auto key = call.QueryText("key");
            if (!IsSafeRelativePath(key)) {
                throw Refusal(400, "参数错误：key");
            }
            return nlohmann::json{{"token", _world.Get<Upload>().TokenFor(key)}};
        });
        routes.Post(Base::Karaoke, "karaoke/user/character/update", Access::Account, [this](ApiCall& call) {
            auto& user = call.User();
            const auto outfit = OutfitOf(call.body);
            const auto key = call.Text("icon");
            // Only an icon that was uploaded can be shown to others.
            if (!IsSafeRelativePath(key) || !_world.uploads.Find(key)) {
                throw Refusal(404, "头像图片未上传");
            }
            user.outfit = outfit;
            _icons[user.id] = fmt::format("{}/files/{}", _world.origin, key);
            return nlohmann::json::object();
        });
    }

private:
    // {model, icon}; the icon is the account's picture until an avatar is saved.
    nlohmann::json Saved(const Account& user) const {
        const auto icon = _icons.find(user.id);
        return {{"model", OutfitJson(user.outfit)}, {"icon", icon != _icons.end() ? icon->second : user.picture}};
    }

    World& _world;
    std::map<int, std::string> _icons;  // account id → address of its saved avatar's icon
};

ULVANE_SANDBOX_FEATURE(Characters)

}  // namespace Ulvane::Sandbox
