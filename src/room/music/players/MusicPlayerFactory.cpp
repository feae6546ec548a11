#include "room/music/players/MusicPlayerFactory.h"

#include "room/music/players/MultipleMusicPlayer.h"

#include <stdexcept>

namespace Ulvane {

std::unique_ptr<IMusicPlayer> MusicPlayerFactory::CreateMusicPlayer(bool chorus, int role, int nextSongType) {
    if (!_managers) {
        throw std::logic_error("MusicPlayerFactory: no managers attached");
    }
    if (chorus) {
        return std::make_unique<MultipleMusicPlayer>(role, nextSongType, *_managers);
    }
    return std::make_unique<SingleMusicPlayer>(role, nextSongType, *_managers, _worksPrompt);
}

}  // namespace Ulvane
