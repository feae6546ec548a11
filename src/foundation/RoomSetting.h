#pragma once
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// The module's own copy of the current room's description: the host's when the module
// starts, the join answer's after a move to another room. Kept by `BuildConfigManager` across
// scene loads and replaced whole. `code` is the room's entry code: never log it in clear (the
// `ToString` below masks it).
struct RoomSetting {
    int id = 0;
    std::string scene;  // "Default", "ChatRoom", "Live" or a themed room's name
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
    int game_mode = 0;  // 1 while a seat game is on
    int chat_mode = 0;
    int chat_background_index = 0;
    int owner_receive_diamond_amount = 0;
    int first_id = 0;
    std::string first_icon;
    std::string first_name;
    int game_type = 0;                 // the seat game, a `GameMode` value
    std::optional<int> room_type;      // 5 is a chat-mode room
    std::optional<int> code;           // entry code; secret
    std::optional<bool> is_inspector;  // carried only
    std::optional<bool> super_admin;   // carried only
    bool owner_online = false;
    int proxy_owner_id = 0;
    std::string proxy_owner_name;
    std::string proxy_owner_icon;
    bool is_owner = false;
    int family_id = 0;
    bool is_family_member = false;
    std::optional<int> cp_info_id;
    std::optional<std::string> cp_info_name;
    std::optional<std::string> cp_info_icon;
    std::optional<std::string> cp_info_sex;  // from the partner's outfit record
    bool is_cp = false;
    int cp_grade = 0;
    int song_id = 0;
    bool is_kg_mode = false;
    std::optional<std::string> avatar_frame_name;
    std::optional<std::string> user_avatar_frame_name;
    std::optional<std::string> mv_url;  // looped on the stage while no song is queued
    std::optional<std::string> bottom_background_url;
    std::optional<int> family_vice_leader_id;
};
ULVANE_RECORD(RoomSetting, id, scene, channel, name, notice, owner_id, owner_icon, owner_name, is_admin, next_song_type,
              mute, created_id, game_mode, chat_mode, chat_background_index, owner_receive_diamond_amount, first_id,
              first_icon, first_name, game_type, room_type, code, is_inspector, super_admin, owner_online,
              proxy_owner_id, proxy_owner_name, proxy_owner_icon, is_owner, family_id, is_family_member, cp_info_id,
              cp_info_name, cp_info_icon, cp_info_sex, is_cp, cp_grade, song_id, is_kg_mode, avatar_frame_name,
              user_avatar_frame_name, mv_url, bottom_background_url, family_vice_leader_id)

// The text form for logs, with a present `code` shown as "***". Chosen over the generic
// record text because it is not a template.
std::string ToString(const RoomSetting& setting);

}  // namespace Ulvane
