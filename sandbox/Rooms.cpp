/*
 * Builds the fixed set of sample rooms at start and finds them by id. The constructor fills in
 * what differs from room to room, then derives the owner, the channel and the icon address in one
 * pass. Callers get pointers and references into the one vector, so what they change is seen by
 * all later lookups.
 */
#include "sandbox/Rooms.h"

#include "sandbox/Accounts.h"

#include <fmt/format.h>

namespace Ulvane::Sandbox {

// An acting owner or a family's vice leader does not count here; just `owner_id` and the
// administrator flag do.
bool ManagedBy(const Room& room, const Account& user) {
    return user.id == room.owner_id || user.administrator;
}

Rooms::Rooms(const std::string& origin, int ownerId) {
    const auto member = [](int number) { return Accounts::IdOfNumber(number); };
    // Designated initializers must follow the order of the fields in `Room`, and a field left out
    // keeps its default: room 106 names no `option`, so it stays "".
    _rooms = {
        {.id = 101,
         .option = "karaoke",
         .scene = "Default",
         .room_type = 1,
         .name = "周末K歌房",
         .notice = "欢迎来唱歌，麦序按顺序来哦～",
         .first_id = member(3),
         .owner_receive_diamond_amount = 1280},
        {.id = 102,
         .option = "chat",
         .scene = "ChatRoom",
         .room_type = 5,
         .name = "深夜聊天室",
         .notice = "聊聊今天的心情",
         .first_id = member(5),
         .chat_mode = 1,
         .chat_background_index = 2},
        {.id = 103,
         .option = "private",
         .scene = "Default",
         .room_type = 3,
         .name = "小满的包厢",
         .notice = "私人包厢，凭密码进入",
         .code = 2468},
        {.id = 104,
         .option = "solo",
         .scene = "Default",
         .room_type = 6,
         .name = "独唱练习室",
         .notice = "一个人也要好好唱",
         .is_kg_mode = true,
         .song_id = 1001},
        {.id = 105,
         .option = "live",
         .scene = "Live",
         .room_type = 4,
         .name = "小满直播间",
         .notice = "每晚八点不见不散",
         .owner_receive_diamond_amount = 52000},
        {.id = 106,
         .scene = "Default",
         .room_type = 1,
         .name = "录歌棚",
         .notice = "唱完就能保存作品",
         .is_kg_mode = true},
        {.id = 107,
         .scene = "Default",
         .room_type = 2,
         .name = "星光家族",
         .notice = "家族成员专属",
         .proxy_owner_id = member(2),
         .first_id = member(2),
         .family_id = 3001,
         .family_members = {member(1), member(2), member(3), member(4), member(5), member(6)},
         .family_vice_leader_id = member(2)},
        {.id = 108, .scene = "RoomQMR", .room_type = 1, .name = "青木主题房", .notice = "主题装扮，限时开放"},
    };
    // Room 101 gets the channel "ulvane_room_101" and an icon ending in "/pictures/room_101.png".
    // The server stores the cover under that same file name and finds a room by its channel, so
    // ids must stay unique.
    for (auto& room : _rooms) {
        room.owner_id = ownerId;
        room.channel = fmt::format("ulvane_room_{}", room.id);
        room.icon = fmt::format("{}/pictures/room_{}.png", origin, room.id);
    }
}

// The pointer leads into `_rooms` and holds until the vector grows or shrinks. An unknown id gives
// nullptr.
Room* Rooms::Find(int id) {
    for (auto& room : _rooms) {
        if (room.id == id) {
            return &room;
        }
    }
    return nullptr;
}

}  // namespace Ulvane::Sandbox
