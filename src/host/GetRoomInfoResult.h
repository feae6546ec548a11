#pragma once
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// The host's description of the room to enter. All texts are required (an empty text is
// allowed, null is not); the ten optional members may be absent or null.
struct GetRoomInfoResult {
    int id = 0;
    std::string scene;  // "Default", "ChatRoom", "Live" or a themed room's name; selects the content tag
    std::string channel;
    std::string name;
    std::string notice;
    int owner_id = 0;
    std::string owner_icon;
    std::string owner_name;
    bool is_admin = false;
    int next_song_type = 0;
    bool mute = false;
    int created_id = 0;
    std::string system_message;
    int game_mode = 0;
    int chat_background_index = 0;
    int chat_mode = 0;
    int owner_receive_diamond_amount = 0;
    int first_id = 0;
    std::string first_icon;
    std::string first_name;
    int game_type = 0;
    std::optional<int> room_type;  // 3 private, 4 live broadcast, 5 chat mode, 6 chooses `song_id` itself
    std::optional<int> code;       // the room's entry code; never logged
    std::optional<bool> is_inspector;
    std::optional<bool> super_admin;
    bool owner_online = false;
    int proxy_owner_id = 0;
    std::string proxy_owner_name;
    std::string proxy_owner_icon;
    bool is_owner = false;
    int family_id = 0;
    bool is_family_member = false;
    int cp_info_id = 0;
    std::string cp_info_name;
    std::string cp_info_icon;
    std::string cp_info_sex;
    bool is_cp = false;
    int cp_grade = 0;
    std::optional<int> song_id;
    bool is_kg_mode = false;
    std::string kg_record_file_path;
    std::optional<std::string> avatar_frame_name;
    std::optional<std::string> user_avatar_frame_name;
    std::optional<std::string> mv_url;
    std::optional<std::string> bottom_background_url;
    std::optional<int> family_vice_leader_id;
};
ULVANE_RECORD(GetRoomInfoResult, id, scene, channel, name, notice, owner_id, owner_icon, owner_name, is_admin,
              next_song_type, mute, created_id, system_message, game_mode, chat_background_index, chat_mode,
              owner_receive_diamond_amount, first_id, first_icon, first_name, game_type, room_type, code, is_inspector,
              super_admin, owner_online, proxy_owner_id, proxy_owner_name, proxy_owner_icon, is_owner, family_id,
              is_family_member, cp_info_id, cp_info_name, cp_info_icon, cp_info_sex, is_cp, cp_grade, song_id,
              is_kg_mode, kg_record_file_path, avatar_frame_name, user_avatar_frame_name, mv_url, bottom_background_url,
              family_vice_leader_id)

}  // namespace Ulvane
