// Every account's garden: nine fields whose growth runs on the platform clock, sowing and
// field purchases paid from the account's diamonds, harvests into its flowers, friends who
// steal ripe flowers unless a patrolling dog bites them, an event log and a friends ranking.
// Sample gardens start with ripe, growing, empty and locked fields.
#include "platform/base/Clock.h"
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/RouteTable.h"
#include "sandbox/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <deque>
#include <map>
#include <string>

namespace Ulvane::Sandbox {
namespace {

// Runs a flower-growing game on per-account gardens that Of creates on first access. Growth is not
// simulated: sowing stores the time of ripeness, and each request compares it with this clock.
// Requests change the garden in memory and the balances of the accounts in World, and State
// renders a garden for its owner or a visitor. Moves the game does not allow are answered by
// Result with false, or by Steal's own answer, while bad parameters and unknown users throw a
// Refusal.
double Now() {
    return Platform::Clock::Current().Now();
}

// An entry of the catalogue; a field refers to it by id and copies only its growing time.
struct Flower {
    int id;
    const char* name;
    int price;             // diamonds
    std::int64_t growing;  // seconds
    int harvest;           // flowers
    const char* desc;
};
// The rose ripens in a minute, so that all its stages show; the lily's countdown changes text.
constexpr std::array<Flower, 3> flowers{{
    {1, "玫瑰", 0, 60, 6, "一分钟就开花，适合新手"},
    {2, "百合", 10, 180, 15, "三分钟开花，收获更多"},
    {3, "牡丹", 30, 86400, 60, "一天开花，花开富贵"},
}};

struct Dog {
    int id;
    const char* name;
    int price;
    const char* desc;
};
constexpr std::array<Dog, 2> dogs{{
    {1, "金毛", 100, "巡逻时会咬伤偷花的人"},
    {2, "柴犬", 200, "跑得更快，看得更紧"},
}};

// Indexed by field id minus 7, so field 8 costs 90.
constexpr std::array<int, 3> fieldPrices{60, 90, 120};  // fields 7 to 9, diamonds
// Entries per page, for the event log and the friends ranking alike.
constexpr std::size_t page = 10;

// Null for an unknown id. Harvest and Steal use the result unchecked, which holds because they
// first require a ripe field, and a sown field holds only ids from the table.
const Flower* FindFlower(int id) {
    const auto found = std::ranges::find_if(flowers, [&](const Flower& f) { return f.id == id; });
    return found == flowers.end() ? nullptr : &*found;
}

struct Field {
    bool unlocked = false;
    int flower = 0;  // 0 nothing sown
    // On the scale of Now(), in seconds; without meaning while flower is 0.
    double ripeAt = 0;
    std::int64_t growing = 0;
    // Set by the first theft, which halves the harvest and bars further thefts until the next
    // sowing.
    bool stolen = false;
};

struct Event {
    int otherId;
    std::string message;
    std::string time;
};

struct GardenState {
    std::array<Field, 9> fields;
    // A dog missing from the map is not owned and is shown with status 0.
    std::map<int, int> dogs;  // pet id to status: 1 owned, 2 on patrol
    // Runs from 0 to 7, where 7 earns the coupon.
    int activeDays = 0;
    std::deque<Event> log;  // newest first
};

// The log shows the system's local time, not the platform clock that growth runs on, so the two
// may differ. tm_mon counts from 0, hence the + 1.
std::string TimeText() {
    const auto now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return fmt::format("{:02}-{:02} {:02}:{:02}", parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min);
}

// The answer to a game move, allowed or not; callers may add members to it.
nlohmann::json Result(bool result, const std::string& message) {
    return {{"result", result}, {"message", message}};
}

}  // namespace

class Garden : public Feature {
public:
    explicit Garden(World& world) : _world(world) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Post(Base::Api, "ulvane/garden/user", Access::Account,
                    [this](ApiCall& call) { return State(call.User(), call.User()); });
        routes.Post(Base::Api, "ulvane/garden/visit", Access::Account, [this](ApiCall& call) {
            auto* owner = _world.accounts.ById(call.Int("garden_user_id"));
            if (owner == nullptr) {
                throw Refusal(404, "用户不存在");
            }
            return State(call.User(), *owner);
        });
        routes.Post(Base::Api, "ulvane/garden/field/unlock", Access::Account,
                    [this](ApiCall& call) { return Unlock(call); });
        routes.Post(Base::Api, "ulvane/garden/sow", Access::Account, [this](ApiCall& call) { return Sow(call); });
        routes.Post(Base::Api, "ulvane/garden/harvest", Access::Account,
                    [this](ApiCall& call) { return Harvest(call); });
        routes.Post(Base::Api, "ulvane/garden/steal", Access::Account, [this](ApiCall& call) { return Steal(call); });
        routes.Post(Base::Api, "ulvane/garden/buy/pet", Access::Account,
                    [this](ApiCall& call) { return BuyPet(call); });
        routes.Post(Base::Api, "ulvane/garden/setDogPatrol", Access::Account,
                    [this](ApiCall& call) { return Patrol(call); });
        routes.Post(Base::Api, "ulvane/garden/event/list", Access::Account, [this](ApiCall& call) {
            // The log is newest first, so page 1 holds the latest events. Name and picture are
            // looked up now, so they are the account's current ones.
            const auto& log = Of(call.User().id).log;
            auto list = nlohmann::json::array();
            for (const auto i : PageIndices(call.Int("page"), log.size())) {
                const auto* other = _world.accounts.ById(log[i].otherId);
                list.push_back(
                    {{"userInfo", {{"user_id", other->id}, {"user_name", other->name}, {"user_image", other->picture}}},
                     {"message", log[i].message},
                     {"create_time", log[i].time}});
            }
            return nlohmann::json{{"list", list}};
        });
        routes.Post(Base::Api, "ulvane/garden/friends/list", Access::Account,
                    [this](ApiCall& call) { return Friends(call); });
        routes.Post(Base::Api, "ulvane/garden/grantCoinWithdrawalCoupon", Access::Account, [this](ApiCall& call) {
            auto& garden = Of(call.User().id);
            // The seventh counted day is needed. Claiming sets the count back to 0, so the next
            // coupon takes seven more sowings.
            if (garden.activeDays <= 6) {
                return Result(false, fmt::format("连续种花7天才能领取，当前{}天", garden.activeDays));
            }
            garden.activeDays = 0;
            return Result(true, "提现券已发放");
        });
    }

private:
    // The zero-based positions on a page counted from 1: page 2 of 13 entries gives 10, 11 and 12,
    // and a page past the end gives none. Numbers below 1 must be refused first, as a negative one
    // would become huge in the cast to size_t.
    static std::vector<std::size_t> PageIndices(int number, std::size_t size) {
        if (number < 1) {
            throw Refusal(400, "参数错误：page");
        }
        std::vector<std::size_t> indices;
        for (auto i = static_cast<std::size_t>(number - 1) * page;
             i < size && i < static_cast<std::size_t>(number) * page; ++i) {
            indices.push_back(i);
        }
        return indices;
    }

    // A garden as the sample account starts it: a ripe rose, a growing lily, a free field still
    // to unlock, and locked fields for the rest.
    GardenState& Of(int userId) {
        const auto found = _gardens.find(userId);
        if (found != _gardens.end()) {
            return found->second;
        }
        // Inserted before it is filled in, so that later calls find the same garden. References
        // from Of stay valid when other gardens are added, since std::map keeps its elements in
        // place.
        auto& garden = _gardens[userId];
        for (auto& field : garden.fields) {
            field.unlocked = false;
        }
        // One second in the past makes the rose ripe at once. The lily below has 150 of its 180
        // seconds left, as if sown 30 seconds ago.
        garden.fields[0] = {.unlocked = true, .flower = 1, .ripeAt = Now() - 1, .growing = 60};
        garden.fields[1] = {.unlocked = true, .flower = 2, .ripeAt = Now() + 150, .growing = 180};
        garden.fields[2] = {.unlocked = false};
        const auto* account = _world.accounts.ById(userId);
        const auto number = account == nullptr ? 0 : account->number;
        // Even account numbers also get a ripe peony in field 4 and a ripe rose in field 7. With
        // the rose in field 1, a visitor can steal 3 + 30 + 3 = 36 flowers there.
        if (number % 2 == 0) {
            // Friends' gardens: more to steal, one guarded by a dog.
            garden.fields[3] = {.unlocked = true, .flower = 3, .ripeAt = Now() - 1, .growing = 86400};
            garden.fields[6] = {.unlocked = true, .flower = 1, .ripeAt = Now() - 1, .growing = 60};
        }
        // Status 2 puts the dog on patrol, so a theft from account 3 ends with a bite.
        if (number == 3) {
            garden.dogs[1] = 2;
        }
        // Account 1 is one sowing away from the coupon. The others start with the remainder, such
        // as 2 for account 9, always below the 7 needed.
        garden.activeDays = number == 1 ? 6 : number % 7;
        return garden;
    }

    // Turns a field id from 1 to 9 into an array position, refusing others before they can index
    // outside the array. The reference points into the garden, so changes through it last.
    Field& FieldOf(GardenState& garden, int id) {
        if (id < 1 || id > 9) {
            throw Refusal(400, "参数错误：flower_field_id");
        }
        return garden.fields[static_cast<std::size_t>(id - 1)];
    }

    // The test for a sown flower is needed because an empty field has ripeAt 0, which would
    // otherwise count as long ripe.
    static bool IsRipe(const Field& field) { return field.flower != 0 && Now() >= field.ripeAt; }

    // Whole seconds left, rounded up: 0.2 seconds still shows 1, so that 0 is not shown before the
    // flower is ripe. A time already past gives 0, not a negative number.
    static std::int64_t Remaining(const Field& field) {
        return field.flower == 0 ? 0 : std::max<std::int64_t>(0, std::llround(std::ceil(field.ripeAt - Now())));
    }

    // Status 1 marks a flower the viewer could steal, so an owner always sees 0, even on a ripe
    // field. An empty field reports a fixed max_time in place of its growing time of 0.
    static nlohmann::json GrowJson(const Field& field, bool visitor) {
        return {{"status", visitor && IsRipe(field) && !field.stolen ? 1 : 0},
                {"type", field.flower},
                {"time", Remaining(field)},
                {"max_time", field.flower == 0 ? 86400 : field.growing}};
    }

    // Renders the owner's garden as the viewer sees it. Fields, dogs and active days are the
    // owner's, while the flower and diamond amounts are the viewer's, who pays for purchases made
    // here.
    nlohmann::json State(const Account& viewer, Account& owner) {
        auto& garden = Of(owner.id);
        const auto visitor = viewer.id != owner.id;
        auto fields = nlohmann::json::array();
        for (int id = 1; id <= 9; ++id) {
            const auto& field = garden.fields[static_cast<std::size_t>(id - 1)];
            // The type groups the fields by threes: ids 1 to 3 give 1, 4 to 6 give 2, and 7 to 9
            // give 3. Unlock applies a different rule to each group.
            nlohmann::json entry{{"id", id},
                                 {"type", (id - 1) / 3 + 1},
                                 {"name", fmt::format("{}号花田", id)},
                                 {"unlock", field.unlocked},
                                 {"grow_info", GrowJson(field, visitor)}};
            if (id >= 7) {
                entry["conditions"] = fieldPrices[static_cast<std::size_t>(id - 7)];
                entry["desc"] = fmt::format("{}钻石购买一年的使用权", fieldPrices[static_cast<std::size_t>(id - 7)]);
            } else if (id >= 4) {
                entry["desc"] = "开通会员后可解锁这块花田";
            } else {
                entry["desc"] = "连续种花可以解锁这块花田";
            }
            fields.push_back(entry);
        }
        auto dogList = nlohmann::json::array();
        for (const auto& dog : dogs) {
            const auto status = garden.dogs.contains(dog.id) ? garden.dogs.at(dog.id) : 0;
            dogList.push_back(
                {{"id", dog.id}, {"name", dog.name}, {"price", dog.price}, {"status", status}, {"desc", dog.desc}});
        }
        auto flowerList = nlohmann::json::array();
        for (const auto& flower : flowers) {
            flowerList.push_back(
                {{"id", flower.id}, {"name", flower.name}, {"price", flower.price}, {"desc", flower.desc}});
        }
        // One dog on patrol guards all fields; a dog merely owned has status 1 and does not count.
        const auto onPatrol = std::ranges::any_of(garden.dogs, [](const auto& dog) { return dog.second == 2; });
        nlohmann::json state{{"user_id", viewer.id},
                             {"garden_user_id", owner.id},
                             {"flower_amount", viewer.flowers},
                             {"diamond_amount", viewer.diamonds},
                             {"active_days", garden.activeDays},
                             {"dog_status", onPatrol ? 1 : 0},
                             {"dog_price", dogs[0].price},
                             {"flower_fields", fields},
                             {"pet_list", {{"dog", dogList}, {"cat", nlohmann::json::array()}}},
                             {"flower_list", flowerList}};
        state["grow_time"] = static_cast<std::int64_t>(Now());
        // Sent only for a visit; its absence tells the client that the garden is the viewer's own.
        if (visitor) {
            state["user_info"] = {{"user_id", owner.id}, {"user_name", owner.name}, {"user_image", owner.picture}};
        }
        return state;
    }

    // Three rules by field id: 1 to 3 open free of charge for the owner alone, 4 to 6 are always
    // declined here, and 7 to 9 are bought with the caller's diamonds, also as a gift for another
    // garden.
    nlohmann::json Unlock(ApiCall& call) {
        auto& user = call.User();
        const auto id = call.Int("flower_field_id");
        auto* owner = _world.accounts.ById(call.Int("garden_user_id"));
        if (owner == nullptr) {
            throw Refusal(404, "用户不存在");
        }
        auto& field = FieldOf(Of(owner->id), id);
        // Tested before any payment, so that an open field is not charged again.
        if (field.unlocked) {
            return Result(false, "这块花田已经解锁了");
        }
        if (id <= 3) {
            if (owner->id != user.id) {
                return Result(false, "不能解锁别人的花田");
            }
            field.unlocked = true;
            return Result(true, "解锁成功");
        }
        if (id <= 6) {
            return Result(false, "开通会员后可解锁这块花田");
        }
        const auto price = fieldPrices[static_cast<std::size_t>(id - 7)];
        // The balance is checked before the first change, so a declined purchase costs nothing.
        if (user.diamonds < price) {
            return Result(false, "钻石不够！");
        }
        user.diamonds -= price;
        user.diamondsSpent += price;
        field.unlocked = true;
        return Result(true, owner->id == user.id ? "购买成功" : fmt::format("已为{}购买花田", owner->name));
    }

    // Works only on the caller's own garden. All checks come before the payment, so a locked or
    // occupied field or a low balance changes nothing.
    nlohmann::json Sow(ApiCall& call) {
        auto& user = call.User();
        auto& garden = Of(user.id);
        auto& field = FieldOf(garden, call.Int("flower_field_id"));
        const auto* flower = FindFlower(call.Int("flower_id"));
        if (flower == nullptr) {
            throw Refusal(400, "参数错误：flower_id");
        }
        if (!field.unlocked) {
            return Result(false, "这块花田还没有解锁");
        }
        if (field.flower != 0) {
            return Result(false, "这块花田已经种了花");
        }
        if (user.diamonds < flower->price) {
            return Result(false, "钻石不够！");
        }
        user.diamonds -= flower->price;
        // Replaces the whole field, which also clears stolen for the new flower.
        field = {.unlocked = true,
                 .flower = flower->id,
                 .ripeAt = Now() + static_cast<double>(flower->growing),
                 .growing = flower->growing};
        // One sowing day counted per sowing, so that a sample account reaches the coupon.
        garden.activeDays = std::min(garden.activeDays + 1, 7);
        auto answer = Result(true, "种植成功");
        // Built for the owner, not a visitor, so the status is 0 and the countdown starts at the
        // full growing time.
        answer["grow_info"] = GrowJson(field, false);
        return answer;
    }

    // Pays out the caller's own ripe field and empties it.
    nlohmann::json Harvest(ApiCall& call) {
        auto& user = call.User();
        auto& field = FieldOf(Of(user.id), call.Int("flower_field_id"));
        if (!IsRipe(field)) {
            return Result(false, field.flower == 0 ? "这块花田没有花" : "花还没有成熟");
        }
        // Integer division: after a theft a rose gives 3 of its 6 flowers and a lily 7 of its 15.
        const auto amount = FindFlower(field.flower)->harvest / (field.stolen ? 2 : 1);
        user.flowers += amount;
        // Keeps the field open and resets the rest to defaults, so it can be sown again and the
        // flower cannot be harvested twice.
        field = {.unlocked = true};
        auto answer = Result(true, "收获成功");
        answer["flower_amount"] = amount;
        return answer;
    }

    // The answer starts as a failure, and one branch of the chain completes it. The order of the
    // branches counts: the dog comes into play only when there is a ripe flower nobody has stolen
    // from yet.
    nlohmann::json Steal(ApiCall& call) {
        auto& thief = call.User();
        auto* owner = _world.accounts.ById(call.Int("garden_user_id"));
        if (owner == nullptr) {
            throw Refusal(404, "用户不存在");
        }
        auto& garden = Of(owner->id);
        auto& field = FieldOf(garden, call.Int("flower_field_id"));
        nlohmann::json answer{{"result", false}, {"got_caught", false}, {"injured", false},
                              {"title", "偷花"}, {"message", ""},       {"amount", 0}};
        if (owner->id == thief.id) {
            answer["message"] = "不能偷自己的花";
        } else if (!IsRipe(field)) {
            answer["message"] = "花还没有成熟";
        } else if (field.stolen) {
            answer["message"] = "这块花田已经被偷过了";
        } else if (std::ranges::any_of(garden.dogs, [](const auto& dog) { return dog.second == 2; })) {
            // A bite leaves the field unmarked and moves no flowers; only the owner's log records
            // it.
            answer["got_caught"] = true;
            answer["injured"] = true;
            answer["title"] = "被狗咬了！";
            answer["message"] = fmt::format("{}的狗发现了你，什么也没偷到", owner->name);
            Of(owner->id).log.push_front({thief.id, fmt::format("{}来偷花，被你的狗咬了", thief.name), TimeText()});
        } else {
            // Half the harvest, rounded down, and at least 1: a lily yields 7. The owner's later
            // harvest is also 7, so the odd flower goes to neither.
            const auto amount = std::max(1, FindFlower(field.flower)->harvest / 2);
            field.stolen = true;
            thief.flowers += amount;
            // A running total for the friends ranking, kept apart from the thief's flowers, which
            // other actions change too.
            _stolen[thief.id] += amount;
            answer["result"] = true;
            answer["amount"] = amount;
            answer["message"] = fmt::format("偷到了{}朵花", amount);
            // Each side gets an entry worded for it and naming the other. Of creates the thief's
            // garden if it has not been opened yet.
            Of(owner->id).log.push_front({thief.id, fmt::format("{}偷走了你{}朵花", thief.name, amount), TimeText()});
            Of(thief.id).log.push_front({owner->id, fmt::format("你偷走了{}{}朵花", owner->name, amount), TimeText()});
        }
        return answer;
    }

    nlohmann::json BuyPet(ApiCall& call) {
        auto& user = call.User();
        auto* owner = _world.accounts.ById(call.Int("garden_user_id"));
        const auto petId = call.Int("pet_id");
        const auto dog = std::ranges::find_if(dogs, [&](const Dog& d) { return d.id == petId; });
        // The end test must precede any use of dog. Only type 1 is accepted, and State lists no
        // pets but dogs.
        if (owner == nullptr || dog == dogs.end() || call.Int("type") != 1) {
            throw Refusal(400, "参数错误");
        }
        auto& garden = Of(owner->id);
        // Asked of the garden that receives the dog, not of the buyer, so that a gift cannot
        // double one already there.
        if (garden.dogs.contains(petId)) {
            return Result(false, "已经有这只狗了");
        }
        // The client sends price 0: the back end charges its own.
        if (user.diamonds < dog->price) {
            return Result(false, "钻石不够！");
        }
        user.diamonds -= dog->price;
        user.diamondsSpent += dog->price;
        // A new dog is only owned and guards nothing until Patrol sends it out.
        garden.dogs[petId] = 1;
        return Result(true, owner->id == user.id ? "购买成功" : fmt::format("送给{}一只{}", owner->name, dog->name));
    }

    nlohmann::json Patrol(ApiCall& call) {
        auto& garden = Of(call.User().id);
        const auto id = call.Int("dog_id");
        if (!garden.dogs.contains(id)) {
            return Result(false, "还没有这只狗");
        }
        // Sends out the chosen dog and calls back the others, so that at most one is on patrol.
        // Repeating the call changes nothing.
        for (auto& dog : garden.dogs) {
            dog.second = dog.first == id ? 2 : 1;
        }
        return Result(true, "已派去巡逻");
    }

    // Ranks every account, the caller included, by flowers stolen.
    nlohmann::json Friends(ApiCall& call) {
        std::vector<Account*> ranked;
        for (auto& account : _world.accounts.All()) {
            ranked.push_back(&account);
        }
        std::ranges::sort(ranked, [this](const Account* a, const Account* b) {
            // Equal totals fall back to the id, which keeps the order the same from one page
            // request to the next. Looking up an account that never stole adds a 0 to the map.
            return _stolen[a->id] != _stolen[b->id] ? _stolen[a->id] > _stolen[b->id] : a->id < b->id;
        });
        auto list = nlohmann::json::array();
        for (const auto i : PageIndices(call.Int("page"), ranked.size())) {
            const auto* account = ranked[i];
            // The rank comes from the position in the whole list, so page 2 starts at 11.
            list.push_back({{"id", account->id},
                            {"user_name", account->name},
                            {"user_image", account->picture},
                            {"steal_number", std::to_string(_stolen[account->id])},
                            {"ranking", static_cast<int>(i) + 1}});
        }
        return nlohmann::json{{"list", list}};
    }

    World& _world;
    // By user id; filled only through Of, so that each garden gets its sample fields first.
    std::map<int, GardenState> _gardens;
    std::map<int, int> _stolen;  // flowers each account stole
};
ULVANE_SANDBOX_FEATURE(Garden)

}  // namespace Ulvane::Sandbox
