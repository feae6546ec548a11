// A room's settings, facts and invitations. Only the owner or an administrator changes a room;
// a name or notice sent empty and a setting sent null stay as they are.
#include "BlackList.h"
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/Rooms.h"
#include "sandbox/RouteTable.h"
#include "sandbox/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>

namespace Ulvane::Sandbox {
namespace {

// Registers the routes that change, describe, share and renew a room, each resolving the room from
// an id in the request. The handlers make their checks before they write, so a refused request
// leaves the room as it was. An accepted update goes into the Room and is then pushed to everybody
// on the room's channel. Renewals are the exception to that: they are counted in a map this
// feature holds, apart from the Room.
constexpr std::size_t longestName = 60;     // bytes: twenty Chinese characters
// At three bytes to a Chinese character this makes a hundred of them. A notice of exactly 300
// bytes passes and one of 301 is refused.
constexpr std::size_t longestNotice = 300;  // bytes
constexpr int renewalDays = 30;

}  // namespace

// Handlers that capture `this` keep a pointer to this object, so it has to live for as long as the
// routes can be called.
class RoomSettings : public Feature {
public:
    explicit RoomSettings(World& world) : _world(world) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Post(Base::Karaoke, "karaoke/room/update", Access::Account, [](ApiCall& call) {
            auto& room = call.FindRoom(call.Int("id"));
            if (!ManagedBy(room, call.User())) {
                throw Refusal(403, "只有房主或管理员可以修改房间设置");
            }
            const auto name = call.Text("name");
            const auto notice = call.Text("notice");
            if (name.size() > longestName) {
                throw Refusal(400, "房间名称太长了");
            }
            if (notice.size() > longestNotice) {
                throw Refusal(400, "房间公告太长了");
            }
            // The optional values are read before the first assignment below, so a failure while
            // reading them can't leave the room half changed.
            const auto nextSongType = call.OptionalInt("next_song_type");
            const auto gameType = call.OptionalInt("game_type");
            // An absent value skips its range test. A sent next_song_type must be 0 or 1, and a
            // sent game_type 0 to 4, both ends included.
            if ((nextSongType && *nextSongType != 0 && *nextSongType != 1) ||
                (gameType && (*gameType < 0 || *gameType > 4))) {
                throw Refusal(400, "参数错误：next_song_type");
            }
            const auto mute = call.OptionalBool("mute");
            const auto gameMode = call.OptionalInt("game_mode");
            const auto chatMode = call.OptionalInt("chat_mode");
            room.name = name.empty() ? room.name : name;
            room.notice = notice.empty() ? room.notice : notice;
            // value_or falls back on the field's present value only when nothing was sent, so a
            // sent 0 or false does take effect: false on a muted room unmutes it.
            room.next_song_type = nextSongType.value_or(room.next_song_type);
            room.mute = mute.value_or(room.mute);
            room.game_mode = gameMode.value_or(room.game_mode);
            room.game_type = gameType.value_or(room.game_type);
            room.chat_mode = chatMode.value_or(room.chat_mode);
            // Follows the assignments so that it carries the new values. The fields that didn't
            // change go out too, along with chat_background_index, which this route doesn't touch.
            call.world.pushes->Report(room.channel, "/room/info/update", 0,
                                      {{"name", room.name},
                                       {"notice", room.notice},
                                       {"next_song_type", room.next_song_type},
                                       {"mute", room.mute},
                                       {"game_mode", room.game_mode},
                                       {"game_type", room.game_type},
                                       {"chat_mode", room.chat_mode},
                                       {"chat_background_index", room.chat_background_index}});
            return nlohmann::json::object();
        });
        routes.Post(Base::Karaoke, "karaoke/room/getInfo", Access::Open, [this](ApiCall& call) {
            const auto& room = call.FindRoom(call.Int("room_id"));
            // The count is asked for by the owner's id, so rooms with the same owner answer the
            // same number.
            return nlohmann::json{{"black_user_amount", _world.Get<BlackList>().Count(room.owner_id)}};
        });
        routes.Get(Base::Karaoke, "karaoke/room/share", Access::Open, [this](ApiCall& call) {
            const auto& room = call.FindRoom(call.QueryInt("room_id"));
            // The route is open, so there may be no caller; the room's owner then appears as the
            // one who shares.
            const auto* sharer = call.user != nullptr ? call.user : _world.accounts.ById(room.owner_id);
            return nlohmann::json{{"user_icon", sharer->picture},
                                  {"user_name", sharer->name},
                                  {"desc", fmt::format("{}：{}", room.name, room.notice)},
                                  {"url", fmt::format("{}/share/room/{}", _world.origin, room.id)}};
        });
        // A private room's code travels only in invitations from those inside it.
        routes.Post(Base::Karaoke, "karaoke/room/share/info", Access::Account, [](ApiCall& call) {
            const auto& user = call.User();
            const auto& room = call.FindRoom(call.Int("room_id"));
            // Room type 3 is the private room, the kind that is entered with a code.
            if (room.room_type != 3) {
                throw Refusal(400, "这不是包厢");
            }
            // Either condition is enough: whoever manages the room may invite from outside it.
            if (!room.present.contains(user.id) && !ManagedBy(room, user)) {
                throw Refusal(403, "进入包厢后才能邀请好友");
            }
            return nlohmann::json{{"message", fmt::format("{}邀请你来「{}」唱歌，房间号{}，密码{}", user.name,
                                                          room.name, room.id, room.code)}};
        });
        routes.Post(Base::Karaoke, "karaoke/room/private/renew", Access::Account, [this](ApiCall& call) {
            const auto& room = call.FindRoom(call.Int("room_id"));
            if (room.room_type != 3) {
                throw Refusal(400, "这不是包厢");
            }
            // Stricter than ManagedBy: an administrator who doesn't own the room is refused here.
            if (call.User().id != room.owner_id) {
                throw Refusal(403, "只有房主可以续费包厢");
            }
            // try_emplace stores 7 only when the room has no entry yet and otherwise leaves the
            // old value; both ways it yields the entry to add to. A first renewal gives 7 + 30 =
            // 37 days, a second 67.
            _daysLeft.try_emplace(room.id, 7).first->second += renewalDays;
            return nlohmann::json::object();
        });
    }

private:
    World& _world;
    std::map<int, int> _daysLeft;  // private room id → days until it closes
};

ULVANE_SANDBOX_FEATURE(RoomSettings)

}  // namespace Ulvane::Sandbox
