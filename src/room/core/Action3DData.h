#pragma once
#include "foundation/Model.h"
#include "room/api/Prop3DData.h"

#include <optional>
#include <string>

namespace Ulvane {

// One action of an avatar. An absent prop leaves that hand's props as they are.
struct Action3DData {
    int id = 0;        // within its group; travels as `actionId`
    int state = 0;     // the value the avatar's animator receives
    std::string name;  // the animator state that plays it; its props show on entering that state
    std::optional<Prop3DData> left_prop;
    std::optional<Prop3DData> right_prop;
};
ULVANE_RECORD(Action3DData, id, state, name, left_prop, right_prop)

}  // namespace Ulvane
