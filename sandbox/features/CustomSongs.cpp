// The owner's recommended songs: pages of 20, added at the end, moved one place at a time.
#include "CustomSongs.h"

#include "SongCatalogue.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Refusal.h"
#include "sandbox/Rooms.h"
#include "sandbox/RouteTable.h"
#include "sandbox/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Ulvane::Sandbox {
namespace {

constexpr std::size_t page = 20;
// Five full pages of 20; the add route refuses a 101st song.
constexpr std::size_t longestList = 100;

}  // namespace

// Looks the room up with `find`, since `operator[]` would insert an empty list and cannot be used
// in a const method. A room without a list contains nothing.
bool CustomSongs::Contains(int roomId, int songId) const {
    const auto found = _lists.find(roomId);
    return found != _lists.end() && std::ranges::find(found->second, songId) != found->second.end();
}

// The handlers copy `managed`, a local of this function; a captured reference would dangle in a
// handler that runs after the return.
void CustomSongs::AddRoutes(RouteTable& routes) {
    // The room whose list the caller may change.
    const auto managed = [](ApiCall& call) -> Room& {
        auto& room = call.FindRoom(call.Int("room_id"));
        if (!ManagedBy(room, call.User())) {
            throw Refusal(403, "只有房主或管理员可以编辑推荐歌单");
        }
        return room;
    };
    // Reading does not go through `managed`, unlike the three routes that change the list.
    routes.Post(Base::Karaoke, "karaoke/song/custom/list", Access::Open, [this](ApiCall& call) {
        const auto& room = call.FindRoom(call.Int("room_id"));
        const auto number = call.Int("page");
        if (number < 1) {
            throw Refusal(400, "参数错误：page");
        }
        const auto& catalogue = _world.Get<SongCatalogue>();
        const auto& list = _lists[room.id];
        auto songs = nlohmann::json::array();
        // Pages count from 1: page 2 covers indexes 20 to 39. With 45 songs, page 3 gives the last
        // five and page 4 an empty list, not an error.
        for (auto i = (number - 1) * page; i < list.size() && i < number * page; ++i) {
            songs.push_back(catalogue.Json(catalogue.Get(list[i]), room.id, call.user));
        }
        return nlohmann::json{{"list", songs}};
    });
    routes.Post(Base::Karaoke, "karaoke/song/custom/add", Access::Account, [this, managed](ApiCall& call) {
        const auto& room = managed(call);
        const auto& song = _world.Get<SongCatalogue>().Get(call.Int("song_id"));
        auto& list = _lists[room.id];
        // Checked before the length, so a song already in a full list is reported as a duplicate.
        // Sorting relies on ids being unique, as it moves only the first match.
        if (Contains(room.id, song.id)) {
            throw Refusal(409, "这首歌已在推荐歌单中");
        }
        if (list.size() >= longestList) {
            throw Refusal(409, "推荐歌单已满");
        }
        list.push_back(song.id);
        return nlohmann::json::object();
    });
    routes.Post(Base::Karaoke, "karaoke/song/custom/delete", Access::Account, [this, managed](ApiCall& call) {
        const auto& room = managed(call);
        // `std::erase` returns how many entries it removed; 0 means the song was not there.
        if (std::erase(_lists[room.id], call.Int("song_id")) == 0) {
            throw Refusal(404, "这首歌不在推荐歌单中");
        }
        return nlohmann::json::object();
    });
    routes.Post(Base::Karaoke, "karaoke/song/custom/sort", Access::Account, [this, managed](ApiCall& call) {
        const auto& room = managed(call);
        const auto sort = call.Text("sort");
        if (sort != "asc" && sort != "desc") {
            throw Refusal(400, "参数错误：sort");
        }
        auto& list = _lists[room.id];
        const auto found = std::ranges::find(list, call.Int("song_id"));
        if (found == list.end()) {
            throw Refusal(404, "这首歌不在推荐歌单中");
        }
        // A move past either end leaves the list as it is.
        if (sort == "asc" && found != list.begin()) {
            // "asc" moves towards the front: with 7, 8, 9, moving 8 gives 8, 7, 9.
            std::iter_swap(found, found - 1);
        } else if (sort == "desc" && found + 1 != list.end()) {
            std::iter_swap(found, found + 1);
        }
        return nlohmann::json::object();
    });
}

ULVANE_SANDBOX_FEATURE(CustomSongs)

}  // namespace Ulvane::Sandbox
