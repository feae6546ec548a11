#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/core/Action3DGroup.h"

#include <optional>

namespace Ulvane {

// The action catalogue "Config_action_info": the gestures an avatar can perform. Lookups scan
// in file order and take the first match, so a repeated id is never found twice.
struct Action3DInfo {
    List<Action3DGroup> groups;

    std::optional<Action3DGroup> GetActionGroup(int groupId) const {
        for (const auto& group : groups) {
            if (group.id == groupId) {
                return group;
            }
        }
        return std::nullopt;
    }

    // The first action of that id in any group.
    std::optional<Action3DData> GetAction3DData(int actionId) const {
        for (const auto& group : groups) {
            if (auto action = group.GetAction3DData(actionId)) {
                return action;
            }
        }
        return std::nullopt;
    }
};
ULVANE_RECORD(Action3DInfo, groups)

}  // namespace Ulvane
