#pragma once
#include "stage3d/avatar/AnimationData.h"

namespace Ulvane {

// A singing state: 0 idle, 1 greeting, 2 farewell, 3 to 6 singing.
class SingAnimationData : public AnimationData {
public:
    explicit SingAnimationData(int state) : _state(state) {}
    int StateValue() const override { return _state; }

private:
    int _state;
};

}  // namespace Ulvane
