// Each user's timed lucky bags in a room: the first is offered when asked for, counts down on
// the platform clock and, once opened, brings flowers and names the next one. Three bags per
// user and room; chat rooms offer none.
#include "platform/base/Clock.h"
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/Rooms.h"
#include "sandbox/RouteTable.h"
#include "sandbox/World.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <utility>

namespace Ulvane::Sandbox {
namespace {

constexpr int bagsPerRoom = 3;
constexpr double firstWait = 60;  // seconds
constexpr double laterWait = 120;

double Now() {
    return Platform::Clock::Current().Now();
}

}  // namespace

class LuckyBags : public Feature {
public:
    explicit LuckyBags(World&) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Post(Base::Karaoke, "karaoke/room/luckybag", Access::Account, [this](ApiCall& call) {
            const auto& room = call.FindRoom(call.Int("room_id"));
            if (room.room_type == 5) {
                return nlohmann::json{{"lucky_bag", nullptr}};
            }
            auto& bags = _bags[{room.id, call.User().id}];
            if (bags.opened == 0 && bags.id == 0) {
                bags = {.id = ++_lastId, .type = 0, .readyAt = Now() + firstWait, .opened = 0};
            }
            return nlohmann::json{{"lucky_bag", Json(bags)}};
        });
        routes.Post(Base::Karaoke, "karaoke/room/luckybag/open", Access::Account, [this](ApiCall& call) {
            auto& user = call.User();
            const auto& room = call.FindRoom(call.Int("room_id"));
            auto& bags = _bags[{room.id, user.id}];
            if (bags.id == 0 || bags.id != call.Int("luckbag_id") || bags.type != call.Int("luckbag_type")) {
                throw Refusal(404, "福袋不存在");
            }
            if (Now() < bags.readyAt) {
                throw Refusal(409, "福袋还没到开启时间");
            }
            const auto flowers = 3 + bags.id % 5;
            user.flowers += flowers;
            ++bags.opened;
            if (bags.opened < bagsPerRoom) {
                bags.id = ++_lastId;
                bags.type = 1;
                bags.readyAt = Now() + laterWait;
            } else {
                bags.id = 0;
            }
            return nlohmann::json{{"flower_count", flowers}, {"next_lucky_bag", Json(bags)}};
        });
    }

private:
    struct Bags {
        int id = 0;  // the bag on offer; 0 for none
        int type = 0;
        double readyAt = 0;  // clock second it can be opened
        int opened = 0;
    };

    static nlohmann::json Json(const Bags& bags) {
        if (bags.id == 0) {
            return nullptr;
        }
        const auto seconds = std::max(0.0, std::ceil(bags.readyAt - Now()));
        return {{"id", bags.id}, {"type", bags.type}, {"seconds", static_cast<int>(seconds)}};
    }

    std::map<std::pair<int, int>, Bags> _bags;  // (room, user) → bags
    int _lastId = 0;
};

ULVANE_SANDBOX_FEATURE(LuckyBags)

}  // namespace Ulvane::Sandbox
