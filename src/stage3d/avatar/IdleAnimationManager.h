#pragma once
#include "stage3d/avatar/Character3DAnimationManager.h"

namespace Ulvane {

// The idle groups ("action_empty", "private_idle", "dog"): each entry of one of their states
// draws the next idle variant from [`low`, `high`] into "idle_state". They hold no request.
class IdleAnimationManager : public Character3DAnimationManager {
public:
    IdleAnimationManager(Character3D& character, int low, int high)
        : Character3DAnimationManager(character, "idle_state"), _low(low), _high(high) {}

    void OnStateEnter(const Platform::AnimatorStateInfo& stateInfo) override;
    void OnStateUpdateExit(const Platform::AnimatorStateInfo& /*stateInfo*/) override {}
    void OnStateExit(const Platform::AnimatorStateInfo& /*stateInfo*/) override {}

    // Private-room seats: the idle variant, with a glass in hand for 4, 5 and 7.
    void InitType(int type);

private:
    int _low;
    int _high;
};

}  // namespace Ulvane
