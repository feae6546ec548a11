// The gifts a room offers and sending them to one user, to several seats at once or to a live
// room's anchor. Flower gifts cost flowers, the others diamonds; a send that the sender cannot
// pay for whole is refused and changes nothing. What the owner receives counts towards the
// room's received diamonds. The room's group hears every gift sent; the dearest ones are told
// to every room.
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/Rooms.h"
#include "sandbox/RouteTable.h"
#include "sandbox/Wire.h"
#include "sandbox/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <vector>

namespace Ulvane::Sandbox {
namespace {

// Keeps the table of gifts and serves it as a list, and carries out sends in which one signed-in
// user pays for one gift per receiver. The three send routes differ only in what they check first
// and in how they build the receiver list. They all end in Send, which checks every receiver, then
// charges the sender, then calls Announce. That order matters: a refusal is thrown before any
// balance has changed or any message has gone out, and Announce relies on the checks already made.
struct Gift {
    int id;
    const char* name;
    int price;
    int gift_type;  // 1 flower, 2 diamond, 3 outfit, 4 partner
    int sub_type;   // 1 lucky bag; 2 to 4 an outfit's receivers
};

// Ids name the gift effects of the gift package; outfit gifts are sent as outfits.
constexpr int announcedPrice = 520;  // gifts at least this dear reach every room

// The price counts flowers for gift_type 1 and diamonds for the other types. Ids have gaps, so a
// gift is looked up by its id and never by its position.
constexpr Gift gifts[] = {
    {1, "小红花", 1, 1, 0},      {2, "棒棒糖", 10, 2, 0},     {3, "麦克风", 52, 2, 0},     {4, "奶茶", 20, 2, 0},
    {5, "跑车", 520, 2, 0},      {6, "城堡", 1314, 2, 0},     {7, "福袋", 66, 2, 1},       {8, "绅士西装", 199, 3, 2},
    {9, "公主裙", 199, 3, 3},    {10, "心心相印", 999, 4, 0}, {31, "星星相伴", 99, 2, 0},  {32, "玫瑰花束", 188, 2, 0},
    {34, "真爱戒指", 520, 2, 0}, {36, "王座", 666, 2, 0},     {37, "生日蛋糕", 288, 2, 0}, {39, "抱抱熊", 131, 2, 0},
};

}  // namespace

class Gifts : public Feature {
public:
    explicit Gifts(World& world) : _world(world) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Get(Base::Karaoke, "karaoke/gift/list", Access::Account, [](ApiCall& call) {
            // The room found is not used further, as the list is the same for every room.
            call.FindRoom(call.QueryInt("room_id"));
            auto list = nlohmann::json::array();
            for (const auto& gift : gifts) {
                list.push_back({{"id", gift.id},
                                {"name", gift.name},
                                {"price", gift.price},
                                {"gift_type", gift.gift_type},
                                {"sub_type", gift.sub_type}});
            }
            return nlohmann::json{{"list", list}};
        });
        routes.Post(Base::Karaoke, "karaoke/gift/send/v2", Access::Account, [this](ApiCall& call) {
            // Runs before the room, receiver and gift are looked up, so a wrong user_id is refused
            // first.
            Sender(call);
            Send(call, call.FindRoom(call.Int("room_id")), {call.Int("recv_id")}, GiftOf(call));
            return nlohmann::json::object();
        });
        routes.Post(Base::Karaoke, "karaoke/gift/send/batch", Access::Account, [this](ApiCall& call) {
            Sender(call);
            const auto receivers = call.Ints("recv_ids");
            // A set drops repeats, so a smaller set means that an id came twice: {7, 7, 9} gives 2
            // against 3 and is refused. Send counts on this, since it charges per entry but
            // credits the owner once.
            if (receivers.empty() || std::set(receivers.begin(), receivers.end()).size() != receivers.size()) {
                throw Refusal(400, "参数错误：recv_ids");
            }
            Send(call, call.FindRoom(call.Int("room_id")), receivers, GiftOf(call));
            return nlohmann::json::object();
        });
        routes.Post(Base::Karaoke, "karaoke/gift/live/send", Access::Account, [this](ApiCall& call) {
            auto& room = call.FindRoom(call.Int("room_id"));
            // Room type 4 is the live room, the type that "karaoke/room/create/live" opens.
            if (room.room_type != 4) {
                throw Refusal(400, "这不是直播间");
            }
            Send(call, room, {call.Int("recv_id")}, GiftOf(call));
            return nlohmann::json::object();
        });
    }

private:
    // The body names its sender, who must be the signed-in user.
    static void Sender(ApiCall& call) {
        if (call.Int("user_id") != call.User().id) {
            throw Refusal(403, "参数错误：user_id");
        }
    }

    // Turns the body's gift_id into an entry of the table. The reference stays valid because the
    // table is static. Suit gifts (ids 8 and 9) are listed but refused here, as they are paid for
    // by outfit and validity option through "karaoke/gift/send/outfit".
    static const Gift& GiftOf(ApiCall& call) {
        const auto id = call.Int("gift_id");
        const auto found = std::ranges::find_if(gifts, [id](const Gift& gift) { return gift.id == id; });
        if (found == std::end(gifts)) {
            throw Refusal(404, "礼物不存在");
        }
        if (found->gift_type == 3) {
            throw Refusal(400, "服饰礼物请在服饰详情中赠送");
        }
        return *found;
    }

    void Send(ApiCall& call, Room& room, const std::vector<int>& receivers, const Gift& gift) {
        auto& sender = call.User();
        // The whole list is checked before anything is charged, so one bad receiver refuses the
        // batch for everybody.
        for (const auto id : receivers) {
            if (_world.accounts.ById(id) == nullptr) {
                throw Refusal(404, "用户不存在");
            }
            if (id == sender.id) {
                throw Refusal(400, "不能给自己送礼物");
            }
            // As ids in a batch are distinct, a partner gift can only pass with the partner as its
            // sole receiver.
            if (gift.gift_type == 4 && id != sender.partnerId) {
                throw Refusal(403, "这份礼物只能送给你的CP");
            }
        }
        // Widened before multiplying, so that a long receiver list cannot overflow int. A gift of
        // 1314 to three seats costs 3942.
        const auto cost = static_cast<std::int64_t>(gift.price) * static_cast<std::int64_t>(receivers.size());
        if (gift.gift_type == 1) {
            if (sender.flowers < cost) {
                throw Refusal(402, "鲜花不足");
            }
            sender.flowers -= cost;
        } else {
            // The diamonds are taken before the owner's total grows, so a refusal thrown here
            // leaves that total as it was.
            SpendDiamonds(sender, cost);
            if (std::ranges::find(receivers, room.owner_id) != receivers.end()) {
                // Adds one price and not the whole cost: 1314 sent to three seats, the owner's
                // among them, adds 1314 of the 3942 paid. Flower gifts never reach this line.
                room.owner_receive_diamond_amount += gift.price;
            }
        }
        Announce(room, sender, receivers, gift);
    }

    // Sends one message per receiver to the room's channel. The partner members describe the
    // sender's partner, whoever receives the gift; without a partner they are null, false and 0.
    void Announce(const Room& room, const Account& sender, const std::vector<int>& receivers, const Gift& gift) {
        const nlohmann::json giftJson{{"id", gift.id}, {"name", gift.name}, {"selected_id", 0}};
        const auto* partner = _world.accounts.ById(sender.partnerId);
        for (const auto id : receivers) {
            // Dereferenced without a check because Send has already refused ids that have no
            // account.
            const auto& receiver = *_world.accounts.ById(id);
            _world.pushes->Report(room.channel, "/gift/send", 0,
                                  {{"sender", UserWithOutfit(sender)},
                                   {"receiver", UserWithOutfit(receiver)},
                                   {"owner", UserBrief(_world.accounts.ById(room.owner_id))},
                                   {"gift", giftJson},
                                   {"cp_info", partner != nullptr ? UserWithOutfit(*partner) : nlohmann::json()},
                                   {"is_cp", partner != nullptr},
                                   {"cp_grade", partner != nullptr ? sender.partnerGrade : 0},
                                   {"intimacy_amount", partner != nullptr && id == partner->id ? gift.price : 0}});
            // Compares the price of a single gift and not the sum of a batch: 131 sent to four
            // seats costs 524 but stays in the room, while one gift of 520 is told everywhere. A
            // batch of dear gifts sends every room one message per receiver.
            if (gift.price < announcedPrice) {
                continue;
            }
            for (const auto& other : _world.rooms.All()) {
                _world.pushes->Report(other.channel, "/global/gift/message", 0,
                                      {{"room", {{"id", room.id}, {"name", room.name}}},
                                       {"sender", UserBrief(&sender)},
                                       {"receiver", UserBrief(&receiver)},
                                       {"gift", giftJson}});
            }
        }
    }

    World& _world;
};

ULVANE_SANDBOX_FEATURE(Gifts)

}  // namespace Ulvane::Sandbox
