#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/core/Action3DData.h"

#include <optional>

namespace Ulvane {

// A set of interchangeable actions; a user who starts the group plays one of them.
struct Action3DGroup {
    int id = 0;  // the scene configuration's `ActionGroupInfo.id` and the action command's `groupId`
    List<Action3DData> actions;
    bool like = false;  // also plays a like sound; the avatar puts its props away at the end

    // The first action of that id, in file order.
    std::optional<Action3DData> GetAction3DData(int actionId) const {
        for (const auto& action : actions) {
            if (action.id == actionId) {
                return action;
            }
        }
        return std::nullopt;
    }
};
ULVANE_RECORD(Action3DGroup, id, actions, like)

}  // namespace Ulvane
