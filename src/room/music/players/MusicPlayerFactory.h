#pragma once
#include "room/core/IMusicPlayerFactory.h"
#include "room/music/players/BaseMusicPlayer.h"
#include "room/music/players/SingleMusicPlayer.h"

#include <memory>

namespace Ulvane {

// Makes the room's solo and chorus players. The song manager takes the factory before it
// exists itself, so the managers are handed over by `Attach` once the song manager is made;
// creating a player before that throws std::logic_error. Main thread only.
class MusicPlayerFactory final : public IMusicPlayerFactory {
public:
    // `worksPrompt` reaches every solo player (may be empty).
    explicit MusicPlayerFactory(WorksPrompt worksPrompt = {}) : _worksPrompt(std::move(worksPrompt)) {}

    // The managers must outlive every player made afterwards.
    void Attach(MusicPlayerManagers managers) { _managers.emplace(std::move(managers)); }

    std::unique_ptr<IMusicPlayer> CreateMusicPlayer(bool chorus, int role, int nextSongType) override;

private:
    WorksPrompt _worksPrompt;
    std::optional<MusicPlayerManagers> _managers;
};

}  // namespace Ulvane
