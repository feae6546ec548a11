/*
 * Forwards an animator's state callbacks to the avatar it drives. Each callback finds the
 * Character3D on the animator's own object, asks it for the manager that fits the state and calls
 * that manager. An object without a Character3D, or a state without a manager, is passed over
 * silently.
 */
#include "stage3d/avatar/Character3DStateMachineBehaviour.h"

#include "platform/engine/Animator.h"
#include "platform/engine/SceneObject.h"
#include "stage3d/avatar/Character3D.h"

namespace Ulvane {

namespace {

Character3DAnimationManager* ManagerOf(Platform::Animator& animator, const Platform::AnimatorStateInfo& state) {
    auto* character = animator.Object().GetBehaviour<Character3D>();
    return character != nullptr ? character->GetAnimationManager(state) : nullptr;
}

}  // namespace

void Character3DStateMachineBehaviour::OnStateEnter(Platform::Animator& animator,
                                                    const Platform::AnimatorStateInfo& state) {
    if (auto* manager = ManagerOf(animator, state)) {
        manager->OnStateEnter(state);
    }
}

void Character3DStateMachineBehaviour::OnStateUpdate(Platform::Animator& animator,
                                                     const Platform::AnimatorStateInfo& state) {
    // Exactly 1.0 still counts as playing. Past it the call repeats on each update until the state
    // is left, so OnStateUpdateExit must bear repeated calls.
    if (state.normalizedTime <= 1.0) {
        return;
    }
    if (auto* manager = ManagerOf(animator, state)) {
        manager->OnStateUpdateExit(state);
    }
}

void Character3DStateMachineBehaviour::OnStateExit(Platform::Animator& animator,
                                                   const Platform::AnimatorStateInfo& state) {
    if (auto* manager = ManagerOf(animator, state)) {
        manager->OnStateExit(state);
    }
}

}  // namespace Ulvane
