#pragma once
#include "foundation/Character3DData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <optional>

namespace Ulvane {

class IPlayerSlot;

enum class StageCharacterType { Singer = 0, Chorus = 1 };
enum class Room3DSingerMode { Single = 0, Chorus = 1 };

// One stage position: the singer's slot and two gift senders' slots beside it, held by their
// slot objects, which belong to the stage.
struct StageCharacter {
    Platform::Ref<Platform::SceneObject> Singer;
    Platform::Ref<Platform::SceneObject> GiftSenderOppositeSex;
    Platform::Ref<Platform::SceneObject> GiftSenderSameSex;

    bool operator==(const StageCharacter&) const = default;

    IPlayerSlot* SingerSlot() const;
    IPlayerSlot* GiftSenderOppositeSexSlot() const;
    IPlayerSlot* GiftSenderSameSexSlot() const;

    // Loads `model` (none empties it) into the singer's slot for `singerId`, showing the
    // microphone once it is in; empties both gift senders.
    void UpdateModel(std::optional<Character3DData> model, int singerId) const;
};

}  // namespace Ulvane
