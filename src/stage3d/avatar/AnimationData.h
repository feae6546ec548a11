#pragma once
#include "platform/engine/AnimatorStateInfo.h"
#include "room/api/Prop3DData.h"

#include <optional>
#include <string>

namespace Ulvane {

// One request to an animation manager: the parameter value to write, the props to show once
// its state is entered and, for actions, the state that must be entered.
class AnimationData {
public:
    virtual ~AnimationData() = default;

    // The state entered for this request; empty until entered.
    std::optional<Platform::AnimatorStateInfo> StateInfo;

    virtual std::optional<Prop3DData> LeftProp() const { return std::nullopt; }
    virtual std::optional<Prop3DData> RightProp() const { return std::nullopt; }
    virtual std::optional<std::string> StateName() const { return std::nullopt; }
    virtual int StateValue() const = 0;
};

}  // namespace Ulvane
