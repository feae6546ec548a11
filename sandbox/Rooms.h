#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Sandbox {

struct Account;

// One sample room. Features change it (name, notice, settings, who is in).
struct Room {
    int id = 0;
    std::string option;  // the desktop's --scene that opens it by default, or ""
    std::string scene;   // "Default", "ChatRoom", "Live" or a themed room's scene
    int room_type = 1;
    std::string name;
    std::string notice;
    std::string channel;
    std::string icon;
    int owner_id = 0;
    int proxy_owner_id = 0;  // 0: no acting owner
    int first_id = 0;        // 0: no first user
    int code = 0;            // entry code; a private room asks for it
    bool is_kg_mode = false;
    int song_id = 0;
    int next_song_type = 0;
    bool mute = false;
    int game_mode = 0;
    int game_type = 0;
    int chat_mode = 0;
    int chat_background_index = 0;
    std::int64_t owner_receive_diamond_amount = 0;
    int family_id = 0;
    std::set<int> family_members;
    int family_vice_leader_id = 0;
    std::string mv_url;
    std::string bottom_background_url;
    std::set<int> present;  // account ids of those who joined and have not left
};

// Whether `user` may change `room`: its owner or an administrator.
bool ManagedBy(const Room& room, const Account& user);

// The sample rooms: one for each --scene of the desktop host (karaoke, chat, private, solo,
// live), a recording room, a family room and a themed room. Guarded by the server's state lock.
class Rooms {
public:
    // `origin` is the sandbox's own address, for the cover addresses; `ownerId` owns every room.
    Rooms(const std::string& origin, int ownerId);

    std::vector<Room>& All() { return _rooms; }
    Room* Find(int id);

private:
    std::vector<Room> _rooms;
};

}  // namespace Ulvane::Sandbox
