#pragma once
#include "room/screens/ICharacterManager.h"
#include "stage3d/stage/CharacterManager.h"

namespace Ulvane {

class ImManager;
class RoomInfoManager;
class SongManager;

// The live room's avatar data: the own outfit (for outfit gifts) and the stage manager that the
// gift and entrance queues drive. The room shows no avatars and has no like sounds. Owned by
// the managers bundle. Main thread only.
class LiveCharacters final : public ICharacterManager {
public:
    LiveCharacters(RoomInfoManager& room, SongManager& songs, ImManager& im) : _manager(room, songs, im, false) {}
    void UpdateCharacter() override { _manager.UpdateCharacter(); }
    void UpdateVisibleCharacters(bool refresh) override { _manager.UpdateVisibleCharacters(refresh); }
    void DoUserAction(const ActionGroupInfo& group) override { _manager.DoUserAction(group); }
    CharacterManager* Stage() override { return &_manager; }

private:
    CharacterManager _manager;
};

}  // namespace Ulvane
