#pragma once
#include "room/core/Action3DData.h"
#include "stage3d/avatar/AnimationData.h"

#include <utility>

namespace Ulvane {

// An action of the catalogue; `Like` puts the props away when it ends.
class ActionAnimationData : public AnimationData {
public:
    ActionAnimationData(Action3DData data, bool like) : Data(std::move(data)), Like(like) {}

    Action3DData Data;
    bool Like = false;

    std::optional<Prop3DData> LeftProp() const override { return Data.left_prop; }
    std::optional<Prop3DData> RightProp() const override { return Data.right_prop; }
    std::optional<std::string> StateName() const override { return Data.name; }
    int StateValue() const override { return Data.state; }
};

}  // namespace Ulvane
