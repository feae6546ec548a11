#pragma once
#include "room/music/stage/ISongStage.h"

namespace Ulvane {

class ICharacterManager;

// The song stage's cues on the karaoke scene's 3D stage, and its singers through the room's
// avatars. Without the scene or a stage the cues do nothing. `characters` (may be null) is
// the managers bundle's, which outlives the song stage. Main thread only.
class RoomSongStage final : public ISongStage {
public:
    explicit RoomSongStage(ICharacterManager* characters) : _characters(characters) {}

    void ChangeSinger() override;
    void Greeting() override;
    void Sing() override;
    void SingIdle() override;
    void Farewell() override;

private:
    ICharacterManager* _characters;
};

}  // namespace Ulvane
