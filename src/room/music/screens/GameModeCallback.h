#pragma once

namespace Ulvane {

// Carries game-mode changes from the room's screens back to its main screen, which implements
// it and hands itself to the song stage screens. Main thread only.
class GameModeCallback {
public:
    virtual ~GameModeCallback() = default;
    virtual void UpdateGameMode() = 0;
};

}  // namespace Ulvane
