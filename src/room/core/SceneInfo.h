#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/core/ActionGroupInfo.h"
#include "room/core/ModelInfo.h"

#include <optional>
#include <string>

namespace Ulvane {

// One 3D scene a karaoke room can be shown in. An absent list counts as an empty one.
struct SceneInfo {
    std::string name;  // matched exactly against the room description's `scene`
    int max_visible_users = 0;
    std::optional<List<std::string>> like_audio_effects;  // clips of the default package that a like plays
    std::optional<ActionGroupInfo> like_action_group;     // the gesture of the like button
    std::optional<List<ActionGroupInfo>> action_groups;   // the entries of the action sheet, in order
    std::optional<ModelInfo> models;
};
ULVANE_RECORD(SceneInfo, name, max_visible_users, like_audio_effects, like_action_group, action_groups, models)

}  // namespace Ulvane
