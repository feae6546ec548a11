/*
 * Turns the media player's callbacks into direct calls on the one player it was built with and
 * keeps no state of its own. A state change selects one operation in a switch, while positions and
 * the completion are passed straight on.
 */
#include "room/music/players/SimpleMediaPlayerSourceObserver.h"

#include "platform/base/Log.h"
#include "room/music/players/BaseMusicPlayer.h"

namespace Ulvane {

using Platform::Log;
using Platform::MediaPlayerState;

void SimpleMediaPlayerSourceObserver::OnStateChanged(MediaPlayerState state, Platform::MediaPlayerError error) {
    Log::Info("OnPlayerSourceStateChanged state = {}", Platform::ToString(state));
    switch (state) {
        case MediaPlayerState::Opening:
            _baseMusicPlayer.OnMusicOpening();
            break;
        case MediaPlayerState::OpenCompleted:
            _baseMusicPlayer.OnMusicOpenCompleted();
            break;
        case MediaPlayerState::Playing:
            _baseMusicPlayer.OnMusicPlaying();
            break;
        case MediaPlayerState::Paused:
            _baseMusicPlayer.OnMusicPause();
            break;
        case MediaPlayerState::Stopped:
            _baseMusicPlayer.OnMusicStop();
            break;
        // The one state whose error is used; the player receives it as a plain int.
        case MediaPlayerState::Failed:
            _baseMusicPlayer.OnMusicOpenError(static_cast<int>(error));
            Log::Info("OnPlayerSourceStateChanged: faile to play, error = {}", Platform::ToString(error));
            break;
        // Other states end here with only the log line above. The end of a song reaches the player
        // through `OnCompleted`, not through this switch.
        default:
            break;
    }
}

void SimpleMediaPlayerSourceObserver::OnPositionChanged(std::int64_t positionMs) {
    _baseMusicPlayer.OnPositionChanged(positionMs);
}

void SimpleMediaPlayerSourceObserver::OnCompleted() {
    _baseMusicPlayer.OnMusicCompleted();
}

}  // namespace Ulvane
