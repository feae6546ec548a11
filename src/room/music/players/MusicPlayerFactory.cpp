/*
 * Picks the player for a song: the chorus player when `chorus` is set, the solo player otherwise,
 * both built from the attached managers.
 */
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
    // Without an offer the prompt stays empty, and the solo player then leaves its recording in
    // the channel's file.
    WorksPrompt prompt;
    if (_worksOffer) {
        prompt = [offer = _worksOffer, &room = _managers->roomInfoManager](int songId, std::string recording) {
            offer(room, songId, std::move(recording));
        };
    }
    return std::make_unique<SingleMusicPlayer>(role, nextSongType, *_managers, std::move(prompt));
}

}  // namespace Ulvane
