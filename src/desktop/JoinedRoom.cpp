#include "desktop/JoinedRoom.h"

namespace Ulvane {

GetRoomInfoResult DescribeJoinedRoom(const JoinRoomResponse& joined, int code) {
    const auto first = joined.first.value_or(JoinRoomOwnerInfo{});
    const auto partner = joined.cp_info.value_or(GiftSendCmdDataUser{});
    return {
        .id = joined.room_id,
        .scene = joined.scene,
        .channel = joined.channel,
        .name = joined.name,
        .notice = joined.notice,
        .owner_id = joined.owner.id,
        .owner_icon = joined.owner.icon,
        .owner_name = joined.owner.name,
        .is_admin = joined.is_admin,
        .next_song_type = joined.next_song_type,
        .mute = joined.mute,
        .created_id = joined.created_id,
        .system_message = "",
        .game_mode = joined.game_mode,
        .chat_background_index = joined.chat_background_index,
        .chat_mode = joined.chat_mode,
        .owner_receive_diamond_amount = joined.owner_receive_diamond_amount,
        .first_id = first.id,
        .first_icon = first.icon,
        .first_name = first.name,
        .game_type = joined.game_type,
        .room_type = joined.room_type,
        .code = code,
        .is_inspector = joined.is_inspector,
        .super_admin = joined.super_admin,
        .owner_online = joined.owner_online,
        .proxy_owner_id = joined.proxy_owner.id,
        .proxy_owner_name = joined.proxy_owner.name,
        .proxy_owner_icon = joined.proxy_owner.icon,
        .is_owner = joined.is_owner,
        .family_id = joined.family_id,
        .is_family_member = joined.is_family_member,
        .cp_info_id = partner.id,
        .cp_info_name = partner.name,
        .cp_info_icon = partner.icon,
        // A partner without a figure has no sex to tell.
        .cp_info_sex = partner.character ? partner.character->sex : "",
        .is_cp = joined.is_cp,
        .cp_grade = joined.cp_grade,
        .song_id = joined.song_id,
        .is_kg_mode = joined.is_kg_mode.value_or(false),
        .kg_record_file_path = "record/tempaudio.aac",
        .avatar_frame_name = joined.avatar_frame_name,
        .user_avatar_frame_name = joined.user_avatar_frame_name,
        .mv_url = joined.mv_url,
        .bottom_background_url = joined.bottom_background_url,
        .family_vice_leader_id = joined.family_vice_leader_id,
    };
}

}  // namespace Ulvane
