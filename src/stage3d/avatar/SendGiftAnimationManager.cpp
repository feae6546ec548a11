/*
 * Turns the clip events of a send into prop changes, as long as a request is current.
 */
#include "stage3d/avatar/SendGiftAnimationManager.h"

#include "stage3d/avatar/Character3D.h"

namespace Ulvane {

void SendGiftAnimationManager::finishSendAnimation() {
    // Taken before its completion is called, so a repeated finish event finds no request and the
    // completion runs once.
    if (const auto data = TakeCurrent()) {
        if (const auto completed = data->Completed) {
            completed();
        }
    }
}

void SendGiftAnimationManager::OnGiftSend() {
    if (Current()) {
        GetCharacter().ShowRightProp(Prop3DData{});
    }
}

void SendGiftAnimationManager::OnPickGift() {
    if (const auto data = Current()) {
        GetCharacter().ShowPickProp(data->Prop());
    }
}

void SendGiftAnimationManager::OnPlaceGift() {
    if (const auto data = Current()) {
        GetCharacter().ShowPlaceProp(data->Prop());
    }
}

}  // namespace Ulvane
