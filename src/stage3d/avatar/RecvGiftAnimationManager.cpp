/*
 * Shows the received prop at the clip's event, provided a request is still current.
 */
#include "stage3d/avatar/RecvGiftAnimationManager.h"

#include "stage3d/avatar/Character3D.h"

namespace Ulvane {

void RecvGiftAnimationManager::OnGiftReceive() {
    if (const auto data = Current()) {
        GetCharacter().ShowLeftProp(data->Prop);
    }
}

}  // namespace Ulvane
