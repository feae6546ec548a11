/*
 * Resolves a stage position's object references to player slots at the moment of use and refills
 * the position with a new singer. A slot that cannot be found is skipped, so a partly built or
 * vanished position is harmless to update.
 */
#include "stage3d/stage/StageCharacter.h"

#include "stage3d/stage/IPlayerSlot.h"

namespace Ulvane {

IPlayerSlot* StageCharacter::SingerSlot() const {
    return FindPlayerSlot(Singer.Get());
}

IPlayerSlot* StageCharacter::GiftSenderOppositeSexSlot() const {
    return FindPlayerSlot(GiftSenderOppositeSex.Get());
}

IPlayerSlot* StageCharacter::GiftSenderSameSexSlot() const {
    return FindPlayerSlot(GiftSenderSameSex.Get());
}

void StageCharacter::UpdateModel(std::optional<Character3DData> model, int singerId) const {
    if (auto* singer = SingerSlot()) {
        const bool present = model.has_value();
        // The callback holds its own copy of the reference, not `this`, so it does not depend on
        // this struct outliving the load.
        auto singerObject = Singer;
        singer->LoadModel(
            std::move(model),
            [singerObject, present](Platform::SceneObject*) {
                // The slot may have gone while its avatar loaded.
                if (auto* slot = FindPlayerSlot(singerObject.Get()); slot != nullptr && present) {
                    slot->ShowMicrophone();
                }
            },
            singerId, 0);
    }
    for (auto* sender : {GiftSenderOppositeSexSlot(), GiftSenderSameSexSlot()}) {
        if (sender != nullptr) {
            sender->SetModel(std::nullopt);
        }
    }
}

}  // namespace Ulvane
