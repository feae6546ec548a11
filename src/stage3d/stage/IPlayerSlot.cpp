/*
 * Finds an avatar slot by testing an object's behaviours for the interface; the first match wins,
 * and an object being destroyed has none.
 */
#include "stage3d/stage/IPlayerSlot.h"

#include "platform/engine/SceneObject.h"

namespace Ulvane {

IPlayerSlot* FindPlayerSlot(Platform::SceneObject* object) {
    if (object == nullptr || object->IsDestroying()) {
        return nullptr;
    }
    for (auto* behaviour : object->GetBehaviours<Platform::Behaviour>()) {
        if (auto* slot = dynamic_cast<IPlayerSlot*>(behaviour)) {
            return slot;
        }
    }
    return nullptr;
}

}  // namespace Ulvane
