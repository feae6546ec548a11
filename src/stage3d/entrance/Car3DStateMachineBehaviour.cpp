/*
 * Writes one log line per state entered, naming the animator's object; it keeps no state and
 * leaves the animator unchanged.
 */
#include "stage3d/entrance/Car3DStateMachineBehaviour.h"

#include "platform/base/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/SceneObject.h"

namespace Ulvane {

void Car3DStateMachineBehaviour::OnStateEnter(Platform::Animator& animator,
                                              const Platform::AnimatorStateInfo& /*state*/) {
    Platform::Log::Info("OnStateEnter = {}", animator.Object().Name());
}

}  // namespace Ulvane
