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
    // A finished solo's recording (see `WorksPrompt`) with the room it was sung in.
    using WorksOffer = std::function<void(const RoomInfoManager& room, int songId, std::string recordingPath)>;

    // `worksOffer` reaches every solo player (may be empty: no works offered).
    explicit MusicPlayerFactory(WorksOffer worksOffer = {}) : _worksOffer(std::move(worksOffer)) {}

    // The managers must outlive every player made afterwards.
    void Attach(MusicPlayerManagers managers) { _managers.emplace(std::move(managers)); }

    std::unique_ptr<IMusicPlayer> CreateMusicPlayer(bool chorus, int role, int nextSongType) override;

private:
    WorksOffer _worksOffer;
    std::optional<MusicPlayerManagers> _managers;
};

}  // namespace Ulvane
