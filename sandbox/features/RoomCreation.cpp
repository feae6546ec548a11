// The room list and new rooms: "karaoke/room/list/v2" pages through the rooms by id (`count`
// of them after the room `seq`, from the first when it is empty); "karaoke/room/create" and
// "karaoke/room/create/live" open a room owned by the signed-in user.
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/Rooms.h"
#include "sandbox/RouteTable.h"
#include "sandbox/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace Ulvane::Sandbox {
namespace {

// Pages through the ids of the world's rooms and adds new rooms to that same list. The class holds
// no state of its own. Both create routes check their own fields first and then share Open, which
// picks the id, appends the room and hands it back for the answer. A room is thus listed from the
// next list call on.
constexpr int longestPage = 50;

}  // namespace

class RoomCreation : public Feature {
public:
    explicit RoomCreation(World&) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Get(Base::Karaoke, "karaoke/room/list/v2", Access::Open, [](ApiCall& call) {
            const int count = call.QueryInt("count");
            if (count < 1 || count > longestPage) {
                throw Refusal(400, "参数错误：count");
            }
            // Ids given by Open start at 1, so 0 stands before the first of them.
            int after = 0;
            if (const auto seq = call.query.find("seq"); seq != call.query.end() && !seq->second.empty()) {
                const auto& text = seq->second;
                // The parse must stop exactly at the end of the text: "12" passes, while "12a"
                // stops at the "a" and is refused.
                if (std::from_chars(text.data(), text.data() + text.size(), after).ptr != text.data() + text.size()) {
                    throw Refusal(400, "参数错误：seq");
                }
            }
            std::vector<int> ids;
            for (const auto& room : call.world.rooms.All()) {
                if (room.id > after) {
                    ids.push_back(room.id);
                }
            }
            // Paging works only on ascending ids, because the last id of one page is the seq of
            // the next. With rooms 1, 2 and 5 and a count of 2, the first page is 1, 2 and seq 2
            // then gives 5. Past the last room the list is empty.
            std::sort(ids.begin(), ids.end());
            auto list = nlohmann::json::array();
            for (std::size_t i = 0; i < ids.size() && i < static_cast<std::size_t>(count); ++i) {
                list.push_back({{"id", ids[i]}});
            }
            return nlohmann::json{{"list", list}};
        });
        routes.Post(Base::Karaoke, "karaoke/room/create", Access::Account, [](ApiCall& call) {
            const auto scene = call.Text("scene");
            const auto roomType = call.OptionalInt("room_type").value_or(1);
            if (scene.empty() || scene == "Live") {
                throw Refusal(400, "参数错误：scene");
            }
            // Type 4 is left to the live route, just as the scene "Live" is refused above. A body
            // without room_type gets type 1.
            if (roomType < 1 || roomType > 6 || roomType == 4) {
                throw Refusal(400, "参数错误：room_type");
            }
            const auto& room = Open(call, scene, roomType, fmt::format("{}的K歌房", call.User().name));
            return nlohmann::json{{"id", room.id}};
        });
        routes.Post(Base::Karaoke, "karaoke/room/create/live", Access::Account, [](ApiCall& call) {
            const auto scene = call.Text("scene");
            if (scene.empty()) {
                throw Refusal(400, "参数错误：scene");
            }
            const auto& room = Open(call, scene, 4, fmt::format("{}的直播间", call.User().name));
            return nlohmann::json{{"id", room.id}, {"channel", room.channel}, {"name", room.name}, {"icon", room.icon}};
        });
    }

private:
    // Appends a room owned by the caller under the highest id in use plus one: rooms 3 and 7 give
    // 8, an empty list gives 1. The channel is built from the id, so it is as distinct as the id.
    // The reference points into the room list, and the callers read it at once, before the list
    // can grow again. Members not named here keep the defaults of Room.
    static const Room& Open(ApiCall& call, const std::string& scene, int roomType, std::string name) {
        auto& rooms = call.world.rooms.All();
        int id = 0;
        for (const auto& room : rooms) {
            id = std::max(id, room.id);
        }
        ++id;
        rooms.push_back({.id = id,
                         .scene = scene,
                         .room_type = roomType,
                         .name = std::move(name),
                         .channel = fmt::format("ulvane_room_{}", id),
                         .icon = call.User().picture,
                         .owner_id = call.User().id});
        return rooms.back();
    }
};

ULVANE_SANDBOX_FEATURE(RoomCreation)

}  // namespace Ulvane::Sandbox
