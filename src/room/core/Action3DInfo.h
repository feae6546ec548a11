#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/core/Action3DGroup.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Ulvane {

class Package;

// The action catalogue "Config_action_info": the gestures an avatar can perform. Lookups scan
// in file order and take the first match, so a repeated id is never found twice.
struct Action3DInfo {
    List<Action3DGroup> groups;

    static constexpr std::string_view Asset = "Config_action_info";

    // The loaded catalogue; empty before the first load. Holders keep the catalogue they took.
    // Main thread.
    static std::shared_ptr<const Action3DInfo> Instance();
    // Reads `Asset` from the common package (or `package`) and replaces `Instance`. A missing
    // or malformed document is logged, keeps the previous catalogue and gives false.
    static bool Load();
    static bool Load(Package& package);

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
