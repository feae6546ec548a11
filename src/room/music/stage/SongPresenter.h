#pragma once
#include "room/api/ChoosenSongItem.h"
#include "room/music/stage/BaseSongPresenter.h"
#include "room/music/stage/LyricsState.h"
#include "room/music/stage/SongStageRoom.h"
#include "room/music/stage/SongStallWatchdog.h"

#include <cstdint>
#include <optional>

namespace Ulvane {

// The presenter behind both song stage screens: besides what every song stage does, it cues
// the singer's avatar on the 3D stage, plays the song's own video, watches the singer for the
// proxy host while the owner is offline and hands the channel back to the audience role when
// a song ends. Made with `std::make_shared` (the players hold it weakly). Main thread only.
class SongPresenter : public BaseSongPresenter {
public:
    static constexpr std::int64_t LateJoinSeekMs = 2000;

    explicit SongPresenter(SongStageRoom room);
    ~SongPresenter() override;

    // Where a user who enters mid-song seeks the song's own video, in whole seconds: only past
    // 2 s, and never for the default video or in the live room.
    static std::optional<double> LateJoinSeekSeconds(const std::optional<ChoosenSongItem>& song, std::int64_t position,
                                                     int roomType);

    // "CurrentSongChangeNotification".
    void OnSongChanged();
    // The next-song alert's "切换" for the entry it named: skips only while that entry is
    // still the current song.
    void ConfirmNextSong(const ChoosenSongItem& named);
    // "OwnerChangeNotification": the owner and administrators watch the singer and broadcast
    // while the owner is online; the proxy host watches while the owner is offline.
    void OnOwnerChanged();
    // The owner's watchdog: asks whether to skip a stalled singer.
    void CheckMusicPlayState();
    // The proxy host's watchdog: skips a stalled singer.
    void VirtualHostCheckMusicPlayState();
    // The audience role again, unless the user owns or administers the room or has a seat.
    void ChangeRole() override;
    // "play_button": starts a song that waits for the host.
    void PlayWaitingSong();
    void NextSong(const ChoosenSongItem& songItem) override;
    void Destroy() override;

    bool IsCheckingOwner() const { return IsWatchingOwner(); }
    bool IsCheckingVirtualHost() const { return _virtualHostWatchdog.IsRunning(); }

    // BaseMusicPlayerCallback.
    void OnMusicCompleted() override;
    void OnStreamMusicCompleted() override;

protected:
    void MakePlayer(std::optional<ChoosenSongItem> song) override;
    void CueStage(LyricsState state) override;
    void OnPhasePosition(std::int64_t position) override;

private:
    void StartWatchdogs();
    bool IsLiveRoom() const;

    bool _isFirstJoin = true;
    SongStallWatchdog _virtualHostWatchdog;
};

}  // namespace Ulvane
