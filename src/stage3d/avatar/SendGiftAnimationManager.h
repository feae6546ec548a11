#pragma once
#include "stage3d/avatar/Character3DAnimationManagerOf.h"
#include "stage3d/avatar/SendGiftAnimationData.h"

namespace Ulvane {

// The "send_gift" states: the parameter "state", and the clip events of a send.
class SendGiftAnimationManager : public Character3DAnimationManagerOf<SendGiftAnimationData> {
public:
    using Character3DAnimationManagerOf::Character3DAnimationManagerOf;

    // Ends the send in progress and calls its completion; nothing without one.
    void finishSendAnimation();
    void OnGiftSendStart() {}
    // The gift leaves the right hand.
    void OnGiftSend();
    void OnPickGift();
    void OnPlaceGift();
};

}  // namespace Ulvane
