#pragma once
#include "stage3d/avatar/Character3DAnimationManagerOf.h"
#include "stage3d/avatar/RecvGiftAnimationData.h"

namespace Ulvane {

// The "recv_gift" states: the parameter "gift_state", and the receive event.
class RecvGiftAnimationManager : public Character3DAnimationManagerOf<RecvGiftAnimationData> {
public:
    using Character3DAnimationManagerOf::Character3DAnimationManagerOf;

    // The received prop appears in the left hand.
    void OnGiftReceive();
};

}  // namespace Ulvane
