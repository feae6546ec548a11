#pragma once
#include "room/core/IMusicPlayer.h"

#include <memory>

namespace Ulvane {

// Makes the player of the current song; the song manager owns what it makes. The maker knows
// the room's managers, which every player is built with. Main thread only.
class IMusicPlayerFactory {
public:
    virtual ~IMusicPlayerFactory() = default;

    // A chorus player when `chorus`, else a solo player. `role` 1 broadcaster, 2 audience;
    // `nextSongType` the back end's next-song type.
    virtual std::unique_ptr<IMusicPlayer> CreateMusicPlayer(bool chorus, int role, int nextSongType) = 0;
};

}  // namespace Ulvane
