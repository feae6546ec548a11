// Choosing, listing, topping and deleting queue entries. A song is in a room's queue once at
// most; topping puts an entry next after the song being sung; the owner or an administrator
// may top and delete any entry, a chooser may delete their own.
#include "SongQueue.h"

#include "SongCatalogue.h"
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/GroupCommand.h"
#include "sandbox/Refusal.h"
#include "sandbox/Rooms.h"
#include "sandbox/RouteTable.h"
#include "sandbox/Wire.h"
#include "sandbox/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Ulvane::Sandbox {
namespace {

// Tested before the push: with 99 entries the next song still goes in, with 100 it is refused.
constexpr std::size_t longestQueue = 100;
constexpr std::size_t shortList = 10;  // what a type other than 0 lists
constexpr int selectedGift = 3;
constexpr int selectedChorusGift = 4;

}  // namespace

// Looks the room up with find, so that asking about a room without a queue does not create one.
// Who chose the song plays no part.
bool SongQueue::Contains(int roomId, int songId) const {
    const auto found = _queues.find(roomId);
    return found != _queues.end() &&
           std::ranges::any_of(found->second, [&](const Entry& entry) { return entry.song_id == songId; });
}

// Both the song and its chooser have to match, otherwise the request ends in a 404. The iterator
// points into the room's vector and has to be used before the queue grows or shrinks.
std::vector<SongQueue::Entry>::iterator SongQueue::FindEntry(std::vector<Entry>& queue, int songId, int userId) {
    const auto found = std::ranges::find_if(
        queue, [&](const Entry& entry) { return entry.song_id == songId && entry.user_id == userId; });
    if (found == queue.end()) {
        throw Refusal(404, "这首歌不在已点列表中");
    }
    return found;
}

void SongQueue::AddRoutes(RouteTable& routes) {
    routes.Post(Base::Karaoke, "karaoke/song/choose", Access::Account, [this](ApiCall& call) {
        const auto& user = call.User();
        const auto& room = call.FindRoom(call.Int("room_id"));
        auto& catalogue = _world.Get<SongCatalogue>();
        const auto& song = catalogue.Get(call.Int("song_id"));
        auto& queue = _queues[room.id];
        // Comes before the length check, so a song that already waits in a full queue is reported
        // as chosen, not as a full queue.
        if (Contains(room.id, song.id)) {
            throw Refusal(409, "这首歌已经点过了");
        }
        if (queue.size() >= longestQueue) {
            throw Refusal(409, "已点歌曲已满");
        }
        // The chorus partner starts as 0. Every refusal lies above this line, so a refused request
        // changes neither the queue nor the history.
        queue.push_back({song.id, user.id});
        catalogue.AddToHistory(room.id, song.id);
        _world.pushes->Report(room.channel, "/song/choose", 0,
                              {{"user_name", user.name}, {"user_icon", user.picture}, {"song_name", song.name}});
        _world.pushes->SongUpdate(room.channel);
        return nlohmann::json::object();
    });
    routes.Post(Base::Karaoke, "karaoke/song/list", Access::Open, [this](ApiCall& call) {
        const auto& room = call.FindRoom(call.Int("room_id"));
        const auto type = call.Int("type");
        const auto& queue = _queues[room.id];
        const auto& catalogue = _world.Get<SongCatalogue>();
        auto list = nlohmann::json::array();
        for (const auto& entry : queue) {
            // Only the list is cut, while the total still counts the whole queue: with 25 entries,
            // type 1 lists 10 and reports 25, and type 0 lists all 25.
            if (type != 0 && list.size() == shortList) {
                break;
            }
            auto* singer = _world.accounts.ById(entry.user_id);
            auto* partner = _world.accounts.ById(entry.chorus_id);
            list.push_back({{"song", catalogue.Json(catalogue.Get(entry.song_id), room.id, call.user)},
                            {"user", UserWithOutfit(*singer)},
                            {"chrous_user", partner != nullptr ? UserWithOutfit(*partner) : nlohmann::json()}});
        }
        // Both gift ids are null for an empty queue, and so is the partner of an entry for which
        // no account was found.
        return nlohmann::json{
            {"list", list},
            {"selected_gift_id", queue.empty() ? nlohmann::json() : nlohmann::json(selectedGift)},
            {"selected_chorus_gift_id", queue.empty() ? nlohmann::json() : nlohmann::json(selectedChorusGift)},
            {"next_song_type", room.next_song_type},
            {"total", queue.size()}};
    });
    routes.Post(Base::Karaoke, "karaoke/song/top", Access::Account, [this](ApiCall& call) {
        const auto& room = call.FindRoom(call.Int("room_id"));
        // The right is checked before the entry is looked up, so other users get the 403 whether
        // or not the song is queued.
        if (!ManagedBy(room, call.User())) {
            throw Refusal(403, "只有房主或管理员可以置顶歌曲");
        }
        auto& queue = _queues[room.id];
        const auto entry = FindEntry(queue, call.Int("song_id"), call.Int("user_id"));
        // The first entry is being sung; the topped one comes right after it.
        if (entry != queue.begin()) {
            // Moves one entry forward and keeps the order of those it passes: topping C in A B C D
            // rotates the range B C and gives A C B D. The first entry must stay out of this, as
            // it lies before the start of the rotated range. For the second entry the rotation
            // changes nothing.
            std::rotate(queue.begin() + 1, entry, entry + 1);
        }
        _world.pushes->SongUpdate(room.channel);
        return nlohmann::json::object();
    });
    routes.Post(Base::Karaoke, "karaoke/song/delete", Access::Account, [this](ApiCall& call) {
        const auto& user = call.User();
        const auto& room = call.FindRoom(call.Int("room_id"));
        auto& queue = _queues[room.id];
        // The entry is needed before the rights can be judged, because its chooser may delete it
        // without managing the room. An unknown entry therefore answers 404 to everybody.
        const auto entry = FindEntry(queue, call.Int("song_id"), call.Int("user_id"));
        if (entry->user_id != user.id && !ManagedBy(room, user)) {
            throw Refusal(403, "只能删除自己点的歌");
        }
        // Deleting the first entry makes the second one the song being sung.
        queue.erase(entry);
        _world.pushes->SongUpdate(room.channel);
        return nlohmann::json::object();
    });
}

// {song_id, song_name, agree} from the invited user to the singer who invited.
void SongQueue::OnGroupCommand(const GroupCommand& command) {
    const auto& data = command.data;
    // The contains tests have to precede the indexing, since reading a missing key of a constant
    // JSON object is undefined. The comparison asks for the boolean true, so 1 or "true" is no
    // agreement. The sender must be present in the room and cannot become their own partner.
    if (command.command != "/chorus/invite/answer" || !data.contains("agree") || data["agree"] != true ||
        !data.contains("song_id") || !data["song_id"].is_number_integer() || command.sender == command.recv_id ||
        !command.room.present.contains(command.sender)) {
        return;
    }
    auto& queue = _queues[command.room.id];
    const auto songId = data["song_id"].get<int>();
    // The receiver of the answer is the chooser of the song. Requiring a partner of 0 lets the
    // first agreement win: once user 9 has joined the song of user 7, a later answer from user 12
    // finds no entry and is dropped.
    const auto entry = std::ranges::find_if(queue, [&](const Entry& candidate) {
        return candidate.song_id == songId && candidate.user_id == command.recv_id && candidate.chorus_id == 0;
    });
    if (entry == queue.end()) {
        return;
    }
    entry->chorus_id = command.sender;
    _world.pushes->SongUpdate(command.room.channel);
}

ULVANE_SANDBOX_FEATURE(SongQueue)

}  // namespace Ulvane::Sandbox
