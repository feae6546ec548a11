#pragma once
#include "room/music/players/BaseMusicPlayer.h"

#include <functional>
#include <string>

namespace Ulvane {

// Offers the singer to turn a finished solo recording into a work: the song's id and the
// recording, moved to a file of its own in "tmp" so that the next song cannot overwrite it.
// The receiver owns that file: it removes it once the prompt is cancelled, or once the file is
// copied and no longer being uploaded.
using WorksPrompt = std::function<void(int songId, std::string recordingPath)>;

// The player of a song that one user sings alone. The singer downloads accompaniment and
// lyrics, opens the accompaniment, plays and publishes it with the microphone, records the
// voice in recording rooms and announces the end; every listener downloads only the lyrics and
// follows the singer's published position. Main thread only.
class SingleMusicPlayer final : public BaseMusicPlayer {
public:
    // Calls `SwitchRole(role, songManager.RecordEnable)`. `worksPrompt` may be empty (no works
    // offered).
    SingleMusicPlayer(int role, int nextSongType, MusicPlayerManagers managers, WorksPrompt worksPrompt = {});

    // `OnPrepareResource`, then the singer's or the listener's preparation in the player's
    // lifetime; returns at once. Ready no sooner than 1500 ms after the call.
    void Prepare(ChoosenSongItem choosenSongItem) override;
    void SwitchRole(int role, bool recordEnable) override;
    void OnMusicOpenCompleted() override;
    // The start: at once, or once the file is open. Only the singer's own player starts.
    void OnReceiveStreamPlayMusic() override;
    void OnMusicCompleted() override;

    // Starts a song once: voice preset and microphone action for the singer, then play.
    void StartPlay();
    // The microphone into the channel's recording file, in recording rooms for the singer.
    void StartRecording();

    bool IsResourceReady() const { return _resourceReady; }
    bool IsPlayMusicReady() const { return _playMusicReady; }

protected:
    void Reset() override;

private:
    bool IsSinger() const;
    // Moves the recording out of the channel's file; empty when there is none.
    static std::string KeepRecording(int songId);

    bool _resourceReady = false;
    bool _playMusicReady = false;
    WorksPrompt _worksPrompt;
};

}  // namespace Ulvane
