// Reading an owner's black list by pages of 20 and taking users off it; only the owner or an
// administrator may do either.
#include "BlackList.h"

#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Refusal.h"
#include "sandbox/RouteTable.h"
#include "sandbox/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Ulvane::Sandbox {
namespace {

// The sheet asks for a further page only once it shows 11 rows or more, so a full page must be
// longer than that: with 10 a page, a list of 15 would never show its last five.
constexpr std::size_t page = 20;

}  // namespace

BlackList::BlackList(World& world) : _world(world) {
    Add(Accounts::IdOfNumber(1), Accounts::IdOfNumber(12));
    Add(Accounts::IdOfNumber(1), Accounts::IdOfNumber(11));
}

void BlackList::Add(int ownerId, int userId) {
    auto& list = _lists[ownerId];
    std::erase_if(list, [&](const Entry& entry) { return entry.user_id == userId; });
    list.insert(list.begin(), {userId, false});
}

int BlackList::Count(int ownerId) const {
    const auto found = _lists.find(ownerId);
    return found == _lists.end()
               ? 0
               : static_cast<int>(std::ranges::count_if(found->second, [](const Entry& e) { return !e.canceled; }));
}

void BlackList::AddRoutes(RouteTable& routes) {
    const auto owner = [this](ApiCall& call) {
        const auto& user = call.User();
        const auto id = call.Int("owner_id");
        if (_world.accounts.ById(id) == nullptr) {
            throw Refusal(404, "用户不存在");
        }
        if (id != user.id && !user.administrator) {
            throw Refusal(403, "只有房主或管理员可以管理黑名单");
        }
        return id;
    };
    routes.Post(Base::Karaoke, "karaoke/room/blacklist", Access::Account, [this, owner](ApiCall& call) {
        const auto& list = _lists[owner(call)];
        const auto number = call.Int("page");
        if (number < 1) {
            throw Refusal(400, "参数错误：page");
        }
        auto users = nlohmann::json::array();
        for (auto i = (number - 1) * page; i < list.size() && i < number * page; ++i) {
            const auto* account = _world.accounts.ById(list[i].user_id);
            users.push_back({{"id", account->id},
                             {"name", account->name},
                             {"icon", account->picture},
                             {"canceled", list[i].canceled}});
        }
        return nlohmann::json{{"list", users}};
    });
    routes.Post(Base::Karaoke, "karaoke/room/blacklist/delete", Access::Account, [this, owner](ApiCall& call) {
        auto& list = _lists[owner(call)];
        const auto userId = call.Int("user_id");
        const auto found =
            std::ranges::find_if(list, [&](const Entry& entry) { return entry.user_id == userId && !entry.canceled; });
        if (found == list.end()) {
            throw Refusal(404, "该用户不在黑名单中");
        }
        found->canceled = true;
        return nlohmann::json::object();
    });
}

ULVANE_SANDBOX_FEATURE(BlackList)

}  // namespace Ulvane::Sandbox
