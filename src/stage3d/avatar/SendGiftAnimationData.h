#pragma once
#include "stage3d/avatar/AnimationData.h"

#include <functional>
#include <utility>

namespace Ulvane {

// Sending a 3D gift: the prop goes to the right hand once the state is entered; `Completed`
// runs once when the send ends (or is cut short by the avatar's removal).
class SendGiftAnimationData : public AnimationData {
public:
    SendGiftAnimationData(Prop3DData prop, int state, std::function<void()> completed)
        : Completed(std::move(completed)), _prop(std::move(prop)), _state(state) {}

    std::function<void()> Completed;

    std::optional<Prop3DData> RightProp() const override { return _prop; }
    int StateValue() const override { return _state; }
    const Prop3DData& Prop() const { return _prop; }

private:
    Prop3DData _prop;
    int _state;
};

}  // namespace Ulvane
