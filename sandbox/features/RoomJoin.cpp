// Joining a room: "karaoke/room/join/v2" {room_id, code} answers the whole room as the signed-in
// user sees it, every member of the join answer present. A private room asks for its code
// unless the user owns or administers it.
#include "RoomUsers.h"
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/Rooms.h"
#include "sandbox/RouteTable.h"
#include "sandbox/Wire.h"
#include "sandbox/World.h"

namespace Ulvane::Sandbox {

// Lets a user into a room and answers with its state. The order of steps carries the rules: the
// room and its code are checked first, then the user is counted out of other rooms, entered into
// this one and admitted to its channel, and only then is the answer built. A refused join
// therefore leaves the user where they were, and the answer already counts them as present.
class RoomJoin : public Feature {
public:
    explicit RoomJoin(World&) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Post(Base::Karaoke, "karaoke/room/join/v2", Access::Account, [](ApiCall& call) {
            auto& user = call.User();
            auto* room = call.world.rooms.Find(call.Int("room_id"));
            if (room == nullptr) {
                throw Refusal(404, "房间不存在");
            }
            const auto code = call.OptionalInt("code").value_or(0);
            // The administrator flag belongs to the account and not to the room, so it opens every
            // private room. Only type 3 asks for a code; for other types a code in the body is
            // ignored.
            const bool trusted = user.id == room->owner_id || user.administrator;
            if (room->room_type == 3 && !trusted && code != room->code) {
                throw Refusal(403, "房间密码错误");
            }
            // Somebody is in one room at a time: joining another counts them out of the last.
            for (auto& other : call.world.rooms.All()) {
                // The room being joined is skipped, so joining it again does not count the user
                // out of it.
                if (other.id != room->id && other.present.contains(user.id)) {
                    CountOut(call.world, other, user.id, lastWordsSeconds);
                }
            }
            // Must come before Answer, which reads the same set for owner_online: an owner who
            // joins their own room sees true.
            room->present.insert(user.id);
            call.world.pushes->Admit(room->channel, user.id);
            return Answer(call.world, *room, user);
        });
    }

private:
    // Builds the answer from the room and the user without changing either. The owner, partner and
    // first user are looked up by id and may be missing: a missing partner or first user becomes
    // null, and a missing owner gives an empty frame name. Members such as is_admin, is_owner,
    // is_family_member and cp_info depend on who joins, so an answer made for one user does not
    // fit another.
    static nlohmann::json Answer(World& world, const Room& room, const Account& user) {
        auto& accounts = world.accounts;
        const auto* owner = accounts.ById(room.owner_id);
        const auto* partner = accounts.ById(user.partnerId);
        const auto* first = accounts.ById(room.first_id);
        return {
            {"room_id", room.id},
            {"channel", room.channel},
            {"name", room.name},
            {"icon", room.icon},
            {"notice", room.notice},
            {"scene", room.scene},
            {"is_admin", user.administrator},
            {"next_song_type", room.next_song_type},
            {"mute", room.mute},
            {"owner", UserBrief(owner)},
            {"created_id", room.owner_id},
            {"game_mode", room.game_mode},
            {"chat_mode", room.chat_mode},
            {"chat_background_index", room.chat_background_index},
            {"owner_receive_diamond_amount", room.owner_receive_diamond_amount},
            {"first", first != nullptr ? UserBrief(first) : nlohmann::json()},
            {"game_type", room.game_type},
            {"room_type", room.room_type},
            {"code", room.code},
            {"is_inspector", false},
            {"super_admin", false},
            {"owner_online", room.present.contains(room.owner_id)},
            {"proxy_owner", UserBrief(accounts.ById(room.proxy_owner_id))},
            {"is_owner", user.id == room.owner_id},
            {"family_id", room.family_id},
            {"is_family_member", room.family_members.contains(user.id)},
            {"cp_info", partner != nullptr ? UserWithOutfit(*partner) : nlohmann::json()},
            {"is_cp", partner != nullptr},
            {"cp_grade", user.partnerGrade},
            {"song_id", room.song_id},
            {"is_kg_mode", room.is_kg_mode},
            {"avatar_frame_name", owner != nullptr ? owner->avatarFrame : ""},
            {"user_avatar_frame_name", user.avatarFrame},
            {"mv_url", room.mv_url},
            {"bottom_background_url", room.bottom_background_url},
            {"family_vice_leader_id", room.family_vice_leader_id},
        };
    }
};

ULVANE_SANDBOX_FEATURE(RoomJoin)

}  // namespace Ulvane::Sandbox
