// Outfits of the suit gifts: their validity options, giving or buying one, the outfits a user
// owns with the days left, and putting one on. Days run on the platform clock; a gift of an
// outfit already owned adds to the days left.
#include "platform/base/Clock.h"
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/Rooms.h"
#include "sandbox/RouteTable.h"
#include "sandbox/Wire.h"
#include "sandbox/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace Ulvane::Sandbox {
namespace {

struct Option {
    int price;  // diamonds
    int days;
};

struct SuitOutfit {
    int id;       // the suit gift's id times 10 plus its colour
    int gift_id;  // the suit gift of the gift list
    const char* name;
    const char* sex;   // who can wear it
    const char* suit;  // the suit part it puts on, by its full name
};

constexpr Option options[] = {{199, 7}, {499, 30}, {999, 90}};
constexpr SuitOutfit outfits[] = {
    {81, 8, "黑色西装", "male", "suit3_1_1_2"},
    {82, 8, "白色西装", "male", "suit4_1_1_2"},
    {91, 9, "粉色公主裙", "female", "suit3_1_0_2"},
    {92, 9, "蓝色公主裙", "female", "suit8_1_0_3"},
};
constexpr double day = 24 * 60 * 60;

double Now() {
    return Platform::Clock::Current().Now();
}

// The model key: the suit part that the outfit puts on, as the avatars' outfit records name it.
std::string ModelOf(const SuitOutfit& outfit) {
    return outfit.suit;
}

// The outfit's picture in the gift package, which draws suits and dresses.
// Each outfit of a suit has a picture of its own colour, so the popup's cells tell them apart.
const char* IconOf(const SuitOutfit& outfit) {
    switch (outfit.id) {
        case 82:
            return "suit_white";
        case 92:
            return "dress_blue";
        default:
            return outfit.gift_id == 8 ? "suit" : "dress";
    }
}

// The outfit as room messages carry it; its colour is the last digit of its id.
nlohmann::json OutfitCmd(const SuitOutfit& outfit) {
    return {{"id", outfit.id},        {"gift_id", outfit.gift_id}, {"name", outfit.name},
            {"icon", IconOf(outfit)}, {"model", ModelOf(outfit)},  {"colour", outfit.id % 10}};
}

}  // namespace

class Outfits : public Feature {
public:
    explicit Outfits(World&) {
        _owned[Accounts::IdOfNumber(1)][91] = Now() + 30 * day;
        _owned[Accounts::IdOfNumber(2)][81] = Now() + 7 * day;
    }

    void AddRoutes(RouteTable& routes) override {
        routes.Post(Base::Karaoke, "karaoke/gift/outfitDetail", Access::Account, [](ApiCall& call) {
            call.FindRoom(call.Int("room_id"));
            const auto gift = call.Int("gift_id");
            auto list = nlohmann::json::array();
            for (const auto& outfit : outfits) {
                if (outfit.gift_id == gift) {
                    auto prices = nlohmann::json::array();
                    for (const auto& option : options) {
                        prices.push_back({{"price", option.price}, {"expire", option.days}});
                    }
                    list.push_back({{"id", outfit.id},
                                    {"gift_id", outfit.gift_id},
                                    {"name", outfit.name},
                                    {"icon", IconOf(outfit)},
                                    {"sub_type", gift == 8 ? 2 : 3},
                                    {"price", prices}});
                }
            }
            if (list.empty()) {
                throw Refusal(404, "这不是服饰礼物");
            }
            return nlohmann::json{{"list", list}};
        });
        routes.Post(Base::Karaoke, "karaoke/gift/send/outfit", Access::Account, [this](ApiCall& call) {
            auto& sender = call.User();
            const auto& room = call.FindRoom(call.Int("room_id"));
            const auto receiver = call.Int("receive_id");
            const auto& outfit = Find(call.Int("outfit_id"));
            if (outfit.gift_id != call.Int("gift_id")) {
                throw Refusal(400, "参数错误：gift_id");
            }
            if (call.world.accounts.ById(receiver) == nullptr) {
                throw Refusal(404, "用户不存在");
            }
            const auto option = OptionOf(sender, call.Int("price"), call.Int("expire"));
            SpendDiamonds(sender, option.price);
            _lastOption[sender.id] = option;
            auto& until = _owned[receiver][outfit.id];
            until = std::max(until, Now()) + option.days * day;
            // The same members as a gift's message, which the rooms read with one record.
            const auto* partner = call.world.accounts.ById(sender.partnerId);
            call.world.pushes->Report(room.channel, "/outfit/send", 0,
                                      {{"sender", UserWithOutfit(sender)},
                                       {"receiver", UserWithOutfit(*call.world.accounts.ById(receiver))},
                                       {"owner", UserBrief(call.world.accounts.ById(room.owner_id))},
                                       {"outfit", OutfitCmd(outfit)},
                                       {"cp_info", partner != nullptr ? UserWithOutfit(*partner) : nlohmann::json()},
                                       {"is_cp", partner != nullptr},
                                       {"cp_grade", partner != nullptr ? sender.partnerGrade : 0},
                                       {"intimacy_amount", 0}});
            return nlohmann::json::object();
        });
        routes.Post(Base::Karaoke, "karaoke/gift/myOutfit", Access::Account, [this](ApiCall& call) {
            call.FindRoom(call.Int("room_id"));
            auto list = nlohmann::json::array();
            for (const auto& [id, until] : _owned[call.User().id]) {
                if (until > Now()) {
                    const auto& outfit = Find(id);
                    list.push_back({{"id", outfit.id},
                                    {"name", outfit.name},
                                    {"expire", static_cast<int>(std::ceil((until - Now()) / day))},
                                    {"model", ModelOf(outfit)},
                                    {"icon", IconOf(outfit)}});
                }
            }
            return nlohmann::json{{"list", list}};
        });
        routes.Post(Base::Karaoke, "karaoke/gift/changeOutfit", Access::Account, [this](ApiCall& call) {
            auto& user = call.User();
            const auto& room = call.FindRoom(call.Int("room_id"));
            const auto& outfit = Find(call.Int("outfit_id"));
            const auto owned = _owned[user.id].find(outfit.id);
            if (owned == _owned[user.id].end() || owned->second <= Now()) {
                throw Refusal(403, "你还没有这件服饰");
            }
            if (user.outfit.sex != outfit.sex) {
                throw Refusal(400, "这件服饰不适合你的形象");
            }
            call.world.pushes->Report(room.channel, "/outfit/change", 0,
                                      {{"user", UserWithOutfit(user)}, {"outfit", OutfitCmd(outfit)}});
            user.outfit.suit = ModelOf(outfit);
            return nlohmann::json::object();
        });
    }

private:
    static const SuitOutfit& Find(int id) {
        const auto found = std::ranges::find_if(outfits, [id](const SuitOutfit& outfit) { return outfit.id == id; });
        if (found == std::end(outfits)) {
            throw Refusal(404, "服饰不存在");
        }
        return *found;
    }

    // The option the client names by its price and days; 0 and 0 repeat the sender's last one.
    Option OptionOf(const Account& sender, int price, int days) const {
        if (price == 0 && days == 0) {
            const auto last = _lastOption.find(sender.id);
            return last != _lastOption.end() ? last->second : options[0];
        }
        for (const auto& option : options) {
            if (option.price == price && option.days == days) {
                return option;
            }
        }
        throw Refusal(409, "价格已变动，请重新选择");
    }

    std::map<int, std::map<int, double>> _owned;  // account id → outfit id → clock second it runs out
    std::map<int, Option> _lastOption;            // account id → the option of its last outfit gift
};

ULVANE_SANDBOX_FEATURE(Outfits)

}  // namespace Ulvane::Sandbox
