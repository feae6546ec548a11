#pragma once
#include "foundation/GiftSendCmdDataUser.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// A user named by a join answer: the owner, the first user or the acting owner.
struct JoinRoomOwnerInfo {
    int id = 0;
    std::string name;
    std::string icon;
};
ULVANE_RECORD(JoinRoomOwnerInfo, id, name, icon)

// The back end's answer to joining a room. Members named as in `GetRoomInfoResult` mean the
// same; `owner` and `proxy_owner` are required, `first` and `cp_info` optional.
struct JoinRoomResponse {
    int room_id = 0;
    std::string channel;
    std::string name;
    std::string icon;
    std::string notice;
    std::string scene;
    bool is_admin = false;
    int next_song_type = 0;
    bool mute = false;
    JoinRoomOwnerInfo owner;
    int created_id = 0;
    int game_mode = 0;
    int chat_mode = 0;
    int chat_background_index = 0;
    int owner_receive_diamond_amount = 0;
    std::optional<JoinRoomOwnerInfo> first;
    int game_type = 0;
    std::optional<int> room_type;
    std::optional<int> code;  // never logged
    std::optional<bool> is_inspector;
    std::optional<bool> super_admin;
    bool owner_online = false;
    JoinRoomOwnerInfo proxy_owner;
    bool is_owner = false;
    int family_id = 0;
    bool is_family_member = false;
    std::optional<GiftSendCmdDataUser> cp_info;
    bool is_cp = false;
    int cp_grade = 0;
    std::optional<int> song_id;
    std::optional<bool> is_kg_mode;
    std::optional<std::string> avatar_frame_name;
    std::optional<std::string> user_avatar_frame_name;
    std::optional<std::string> mv_url;
    std::optional<std::string> bottom_background_url;
    std::optional<int> family_vice_leader_id;
};
ULVANE_RECORD(JoinRoomResponse, room_id, channel, name, icon, notice, scene, is_admin, next_song_type, mute, owner,
              created_id, game_mode, chat_mode, chat_background_index, owner_receive_diamond_amount, first, game_type,
              room_type, code, is_inspector, super_admin, owner_online, proxy_owner, is_owner, family_id,
              is_family_member, cp_info, is_cp, cp_grade, song_id, is_kg_mode, avatar_frame_name,
              user_avatar_frame_name, mv_url, bottom_background_url, family_vice_leader_id)

}  // namespace Ulvane
