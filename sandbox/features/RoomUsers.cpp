// Who is in a room: the user lists, the online count, the outfits of named users, leaving and
// being put out. A user put out goes onto the owner's black list. Arrivals and departures are
// told to the room's group, and a user who leaves frees the guest seat.
#include "RoomUsers.h"
#include "BlackList.h"
#include "Follows.h"
#include "Seats.h"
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
#include <utility>

namespace Ulvane::Sandbox {

constexpr int LiveRoomType = 4;

// Presence lives in each Room, seats in Seats and the black list in BlackList; this class keeps
// them in step when somebody goes.
class RoomUsers : public Feature {
public:
    explicit RoomUsers(World& world) : _world(world) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Get(Base::Karaoke, "karaoke/room/user/list", Access::Open, [this](ApiCall& call) {
            const auto& room = call.FindRoom(call.QueryInt("room_id"));
            auto list = nlohmann::json::array();
            for (const auto id : room.present) {
                const auto& account = *_world.accounts.ById(id);
                // An account may have no partner; cp_info is then a JSON null in place of an
                // outfit.
                const auto* partner = _world.accounts.ById(account.partnerId);
                list.push_back({{"id", account.id},
                                {"name", account.name},
                                {"icon", account.picture},
                                {"gender", GenderOf(account)},
                                {"cp_info", partner != nullptr ? UserWithOutfit(*partner) : nlohmann::json()},
                                {"follow_state", FollowState(call, account.id)}});
            }
            return nlohmann::json{{"list", list}};
        });
        routes.Post(Base::Karaoke, "karaoke/room/user/online", Access::Open, [](ApiCall& call) {
            // Counts presence, so a user who is in the room but hasn't yet reported joining the
            // group is included.
            return nlohmann::json{{"online", call.FindRoom(call.Int("room_id")).present.size()}};
        });
        // The anchor first, then everybody else in the room but the asker.
        routes.Post(Base::Karaoke, "karaoke/room/live/acceptGiftList", Access::Open, [this](ApiCall& call) {
            const auto& room = call.FindRoom(call.Int("room_id"));
            // The owner goes in without a presence test and is therefore considered even when
            // away. The loop skips their id so that they don't appear twice: owner 5 with 3, 5 and
            // 8 present gives 5 first, then 3 and 8.
            std::vector<int> ids{room.owner_id};
            for (const auto id : room.present) {
                if (id != room.owner_id) {
                    ids.push_back(id);
                }
            }
            auto list = nlohmann::json::array();
            for (const auto id : ids) {
                const auto& account = *_world.accounts.ById(id);
                // A call without a user has nobody to leave out. An owner who asks is left out
                // like any other asker, and the list then begins with another member.
                if (call.user == nullptr || id != call.user->id) {
                    list.push_back({{"id", account.id},
                                    {"name", account.name},
                                    {"icon", account.picture},
                                    {"follow_state", FollowState(call, id)},
                                    {"gender", GenderOf(account)}});
                }
            }
            return nlohmann::json{{"list", list}};
        });
        routes.Post(Base::Karaoke, "karaoke/room/user/visible", Access::Account, [this](ApiCall& call) {
            // Both results are discarded, so the room has no say in the list: the accounts named
            // in the request are answered whether or not they are in it.
            call.User();
            call.FindRoom(call.Int("room_id"));
            auto users = nlohmann::json::array();
            for (const auto id : call.Ints("users")) {
                // Ids without an account are dropped, and `id` numbers the entries that remain. Of
                // three ids with the second unknown, the first gets 1 and the third gets 2.
                if (const auto* account = _world.accounts.ById(id)) {
                    users.push_back({{"id", users.size() + 1},
                                     {"user_id", account->id},
                                     {"character", OutfitJson(account->outfit)},
                                     {"user_icon", account->picture},
                                     {"name", account->name},
                                     {"avatar_frame_name", account->avatarFrame}});
                }
            }
            return nlohmann::json{{"users", users}};
        });
        routes.Post(Base::Karaoke, "karaoke/room/leave", Access::Account, [this](ApiCall& call) {
            const auto& user = call.User();
            auto& room = call.FindRoom(call.Int("room_id"));
            // Leaving a room one isn't in still answers an empty object, because CountOut then
            // does nothing and announces nothing.
            CountOut(room, user.id, lastWordsSeconds);
            return nlohmann::json::object();
        });
        routes.Post(Base::Karaoke, "karaoke/room/user/leave", Access::Account, [this](ApiCall& call) {
            auto& room = call.FindRoom(call.Int("room_id"));
            const auto target = call.Int("user_id");
            if (!ManagedBy(room, call.User())) {
                throw Refusal(403, "只有房主或管理员可以请人离开");
            }
            // Holds for administrators too: they can't put out the owner, and nobody can put out
            // themselves by this route.
            if (target == room.owner_id || target == call.User().id) {
                throw Refusal(403, "不能请房主或自己离开");
            }
            // The erase is both the presence test and the removal Gone relies on. It comes before
            // the black list entry, so a 404 leaves nothing behind.
            if (!room.present.erase(target)) {
                throw Refusal(404, "该用户不在房间里");
            }
            _world.Get<BlackList>().Add(room.owner_id, target);
            // Goes out before Gone, which is given 0 seconds here and so ends the target's rights
            // in the group without delay.
            _world.pushes->Report(room.channel, "/room/force/leave", target, {{"message", "你已被请出房间"}});
            Gone(room, target, 0);
            return nlohmann::json::object();
        });
        routes.Post(Base::Karaoke, "karaoke/room/join/im/success", Access::Account, [this](ApiCall& call) {
            const auto& room = call.FindRoom(call.Int("room_id"));
            // Presence has to come before the group. CountOut passes over users who aren't
            // present, so somebody admitted here without it could leave again and the group would
            // never hear of it.
            if (!room.present.contains(call.User().id)) {
                throw Refusal(403, "你不在这个房间里");
            }
            const auto& user = call.User();
            _inGroups.insert({room.id, user.id});
            _world.pushes->Joined(room.channel, user.id);
            const auto entrance = EntranceOf(user);
            // Sent to the whole channel. rich_grade is capped, so a grade of 9 goes out as 7, and
            // is_show is true for either entrance effect. chat_count already includes the
            // newcomer, who was present before this call.
            _world.pushes->Report(
                room.channel, "/user/join", 0,
                {{"id", user.id},
                 {"name", user.name},
                 {"icon", user.picture},
                 {"singer_grade", 0},
                 {"rich_grade", std::min(RichGrade(user), 7)},
                 {"is_show", entrance.carPrivilege > 0 || entrance.video},
                 {"character", OutfitJson(user.outfit)},
                 {"car_privilege", entrance.carPrivilege},
                 {"join_animation_url", entrance.video ? _world.origin + "/unity/assets/rc/welcome.mp4" : ""},
                 {"is_rc_show", entrance.video},
                 {"chat_count", room.present.size()}});
            // Counterpart of the report Gone sends when the owner leaves, so the group hears of
            // both changes.
            if (user.id == room.owner_id) {
                _world.pushes->Report(room.channel, "/room/owner/change", 0, OwnerChange(_world.accounts, room));
            }
            // A live room's members refresh its online count only from a queue update.
            if (room.room_type == LiveRoomType) {
                _world.pushes->SongUpdate(room.channel);
            }
            return nlohmann::json::object();
        });
    }

    // The erase result guards Gone, so a second call for the same user causes no further reports.
    // The handler that puts users out calls Gone directly, since it has already done the erase
    // itself.
    void CountOut(Room& room, int userId, double lastWords) {
        if (room.present.erase(userId) != 0) {
            Gone(room, userId, lastWords);
        }
    }

private:
    // The defaults describe a plain arrival. EntranceOf sets at most one member and leaves the
    // other at its default, so a car and the video don't come together.
    struct Entrance {
        int carPrivilege = 0;
        bool video = false;
    };

    // Sample entrance effects: accounts 9 to 12 arrive by car with privileges 1 to 4, accounts 5
    // and 6 with the entrance video, the others plainly.
    static Entrance EntranceOf(const Account& user) {
        if (user.number >= 9 && user.number <= 12) {
            return {.carPrivilege = user.number - 8};
        }
        return {.video = user.number == 5 || user.number == 6};
    }

    // `userId` is no longer in `room`: the group hears it, the user's seat is free and the
    // user's rights in the group end `lastWords` seconds later.
    void Gone(const Room& room, int userId, double lastWords) {
        _inGroups.erase({room.id, userId});
        _world.pushes->Left(room.channel, userId);
        // The count is read after the removal: when one of five users leaves, the group is told 4.
        _world.pushes->Report(room.channel, "/user/leave", 0, {{"id", userId}, {"chat_count", room.present.size()}});
        if (userId == room.owner_id) {
            _world.pushes->Report(room.channel, "/room/owner/change", 0, OwnerChange(_world.accounts, room));
        }
        // The seat is freed here and not left to SeatsOf, which would clear it at the next reading
        // but tell nobody. The group hears of a seat change only if the user really held one.
        if (_world.Get<Seats>().FreeUser(room, userId)) {
            _world.pushes->Report(room.channel, "/room/chat/change", 0, nlohmann::json::object());
        }
        _world.pushes->Dismiss(room.channel, userId, lastWords);
    }

    // The state is the one seen from the caller towards `id`, so the order of the two ids matters.
    // A call without a user gets 0.
    int FollowState(const ApiCall& call, int id) const {
        return call.user != nullptr ? _world.Get<Follows>().StateOf(call.user->id, id) : 0;
    }

    World& _world;
    std::set<std::pair<int, int>> _inGroups;  // (room, user) whose messaging group join succeeded
};

ULVANE_SANDBOX_FEATURE(RoomUsers)

void CountOut(World& world, Room& room, int userId, double lastWords) {
    world.Get<RoomUsers>().CountOut(room, userId, lastWords);
}

}  // namespace Ulvane::Sandbox
