#pragma once
#include "stage3d/avatar/AnimationData.h"

#include <utility>

namespace Ulvane {

// Receiving a 3D gift: the left hand empties on entering the state and shows `Prop` at the
// clip's receive event.
class RecvGiftAnimationData : public AnimationData {
public:
    RecvGiftAnimationData(Prop3DData prop, int state) : Prop(std::move(prop)), _state(state) {}

    Prop3DData Prop;

    std::optional<Prop3DData> LeftProp() const override { return Prop3DData{}; }
    int StateValue() const override { return _state; }

private:
    int _state;
};

}  // namespace Ulvane
