#include "host/RoomSettingConversion.h"

#include "host/GetRoomInfoResult.h"
#include "host/JoinRoomResponse.h"
#include "host/SameNamedMembers.h"

namespace Ulvane {

RoomSetting RoomSettingConversion::FromRoomInfo(const GetRoomInfoResult& data) {
    auto setting = WithSameNamedMembers<RoomSetting>(data);
    setting.user_avatar_frame_name = data.user_avatar_frame_name.value_or("");
    setting.mv_url = data.mv_url.value_or("");
    setting.bottom_background_url = data.bottom_background_url.value_or("");
    return setting;
}

RoomSetting RoomSettingConversion::FromJoinAnswer(const JoinRoomResponse& data, JoinRule rule) {
    const bool boot = rule == JoinRule::Boot;
    auto setting = WithSameNamedMembers<RoomSetting>(data);
    setting.id = data.room_id;
    setting.owner_id = data.owner.id;
    setting.owner_icon = data.owner.icon;
    setting.owner_name = data.owner.name;
    if (data.first) {
        setting.first_id = data.first->id;
        setting.first_icon = data.first->icon;
        setting.first_name = data.first->name;
    }
    setting.proxy_owner_id = data.proxy_owner.id;
    setting.proxy_owner_name = data.proxy_owner.name;
    setting.proxy_owner_icon = data.proxy_owner.icon;
    const auto& partner = data.cp_info;
    setting.cp_info_id = partner ? partner->id : 0;
    setting.cp_info_name = partner ? partner->name : "";
    setting.cp_info_icon = partner ? partner->icon : "";
    setting.cp_info_sex = partner && partner->character ? partner->character->sex : "";
    if (boot) {
        setting.song_id = data.song_id.value_or(445417);
        setting.avatar_frame_name = data.avatar_frame_name.value_or("");
    }
    setting.user_avatar_frame_name = data.user_avatar_frame_name.value_or("");
    setting.mv_url = data.mv_url.value_or("");
    setting.bottom_background_url = data.bottom_background_url.value_or("");
    return setting;
}

}  // namespace Ulvane
