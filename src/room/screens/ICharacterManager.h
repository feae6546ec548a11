#pragma once
#include "room/core/ActionGroupInfo.h"

namespace Ulvane {

class CharacterManager;

// What the room screens ask of the room's avatars (the stage's character manager): reloading
// the own and the visible avatars after the messaging login, and playing a user action. The
// stage implements it; the bundle owns the one it is given. Main thread only.
class ICharacterManager {
public:
    virtual ~ICharacterManager() = default;
    // Reloads the own avatar's outfit.
    virtual void UpdateCharacter() = 0;
    // Reloads the visible users of the room; `refresh` also redraws those already shown.
    virtual void UpdateVisibleCharacters(bool refresh) = 0;
    // Plays one action of `group` on the own avatar and announces it to the room.
    virtual void DoUserAction(const ActionGroupInfo& group) = 0;
    // The current song changed: the singers go on the stage. Nothing where there is no stage.
    virtual void ChangeSinger() {}
    // The stage's own manager, which the gift and entrance queues drive; null without a stage.
    virtual CharacterManager* Stage() { return nullptr; }
};

}  // namespace Ulvane
