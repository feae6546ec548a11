#pragma once
#include "room/api/ChoosenSongItem.h"

#include <memory>

namespace Ulvane {

// Declared by the players: what a player tells the song stage.
class BaseMusicPlayerCallback;

// What the room core asks of the current song's accompaniment player; the players themselves
// live above the core. The song manager owns the player from its creation to `Destroy`.
// Main thread only.
class IMusicPlayer {
public:
    virtual ~IMusicPlayer() = default;

    // The receiver of the player's events; held weakly, replaced by a later call.
    virtual void SetCallback(std::weak_ptr<BaseMusicPlayerCallback> callback) = 0;
    // Gets the song's files ready and starts it for the singer, or follows it for a listener.
    virtual void Prepare(ChoosenSongItem item) = 0;
    // Stops its loops and its data-stream handlers and drops the callback.
    virtual void Destroy() = 0;
    // The player hears nothing more from the channel's media player.
    virtual void ClearPlayerEventHandler() = 0;
    // Stops the accompaniment (the song is switched or the stage closes) and reports the
    // room's music state as ended.
    virtual void Stop() = 0;
    // The start button on the singer's own player: starts a song that waits for "playMusic".
    virtual void OnReceiveStreamPlayMusic() = 0;

    // True while the accompaniment track plays, false for the track with the recorded vocals.
    virtual bool IsAccompaniment() const = 0;
    virtual void ToggleOrigin() = 0;
    // Both 0..100.
    virtual void SetMusicVolume(int volume) = 0;
    virtual void SetMicVolume(int volume) = 0;
    // Pitch steps of the accompaniment.
    virtual void SetAudioMixingPitch(int pitch) = 0;
    // `role` 1 broadcaster, 2 audience; `recordEnable` publishes the microphone.
    virtual void SwitchRole(int role, bool recordEnable) = 0;
};

}  // namespace Ulvane
