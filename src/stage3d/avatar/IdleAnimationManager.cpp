/*
 * Draws a random idle variant on state entry and sets a seat's fixed variant on request.
 */
#include "stage3d/avatar/IdleAnimationManager.h"

#include "platform/base/Random.h"
#include "stage3d/avatar/Character3D.h"

namespace Ulvane {

void IdleAnimationManager::OnStateEnter(const Platform::AnimatorStateInfo& /*stateInfo*/) {
    // Range leaves out its upper bound; + 1 keeps `_high` drawable.
    SetState(Platform::Random::Range(_low, _high + 1));
}

void IdleAnimationManager::InitType(int type) {
    if (type == 4 || type == 5 || type == 7) {
        GetCharacter().ShowRightProp(Prop3DData{.name = "jiubei_1"});
    }
    SetInitType(type);
}

}  // namespace Ulvane
