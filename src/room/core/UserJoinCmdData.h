#pragma once
#include "foundation/Character3DData.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// "/user/join": the newcomer, with what its entrance needs.
struct UserJoinCmdData {
    int id = 0;
    std::string name;
    std::string icon;  // required on the wire, read by nobody
    int singer_grade = 0;
    int rich_grade = 0;
    std::optional<bool> is_show;  // only true plays the entrance
    Character3DData character;
    int car_privilege = 0;                          // above 0: a 3D car entrance of type car_privilege - 1
    std::optional<std::string> join_animation_url;  // not empty: this video instead of the car
    std::optional<bool> is_rc_show;
    std::optional<int> chat_count;
};
ULVANE_RECORD(UserJoinCmdData, id, name, icon, singer_grade, rich_grade, is_show, character, car_privilege,
              join_animation_url, is_rc_show, chat_count)

}  // namespace Ulvane
