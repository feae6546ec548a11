#pragma once
#include "platform/media/MediaPlayerObserver.h"

#include <cstdint>

namespace Ulvane {

class BaseMusicPlayer;

// The player's listener on the channel's media player: turns its state changes, positions and
// completion into player operations. Owned by the player it serves; the media player holds it
// weakly, so it falls silent with its player. Main thread.
class SimpleMediaPlayerSourceObserver final : public Platform::MediaPlayerObserver {
public:
    explicit SimpleMediaPlayerSourceObserver(BaseMusicPlayer& baseMusicPlayer) : _baseMusicPlayer(baseMusicPlayer) {}

    void OnStateChanged(Platform::MediaPlayerState state, Platform::MediaPlayerError error) override;
    void OnPositionChanged(std::int64_t positionMs) override;
    void OnCompleted() override;

private:
    BaseMusicPlayer& _baseMusicPlayer;
};

}  // namespace Ulvane
