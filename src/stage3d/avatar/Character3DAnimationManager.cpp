/*
 * Passes animation states to the avatar's animator as integer parameters, and a request's props to
 * the avatar's hands. The animator is looked up on each call; without one, writes are dropped and
 * reads give 0.
 */
#include "stage3d/avatar/Character3DAnimationManager.h"

#include "platform/engine/Animator.h"
#include "stage3d/avatar/AnimationData.h"
#include "stage3d/avatar/Character3D.h"
#include "stage3d/avatar/Character3DRoom.h"

namespace Ulvane {

namespace {

// Private rooms play the seated variants of the singing states.
constexpr int PrivateRoomType = 3;
constexpr int PrivateRoomOffset = 100;

}  // namespace

void Character3DAnimationManager::SetState(int state) {
    auto* animator = _character3D.Animator();
    if (animator == nullptr) {
        return;
    }
    const auto* room = Character3DRoom::Current();
    // Only this parameter is shifted: in a private room state 2 is written as 102, and GetState
    // then returns 102, not 2.
    if (_stateVar == "singing_state" && room != nullptr && room->RoomType() == PrivateRoomType) {
        state += PrivateRoomOffset;
    }
    animator->SetInteger(_stateVar, state);
}

int Character3DAnimationManager::GetState() const {
    const auto* animator = _character3D.Animator();
    return animator != nullptr ? animator->GetInteger(_stateVar) : 0;
}

void Character3DAnimationManager::SetInitType(int type) {
    if (auto* animator = _character3D.Animator()) {
        animator->SetInteger("idle_type", type);
    }
}

void Character3DAnimationManager::ShowProps(const AnimationData& data) {
    // A side without a prop is skipped, so that hand keeps what it already shows.
    if (const auto left = data.LeftProp()) {
        _character3D.ShowLeftProp(left);
    }
    if (const auto right = data.RightProp()) {
        _character3D.ShowRightProp(right);
    }
}

}  // namespace Ulvane
