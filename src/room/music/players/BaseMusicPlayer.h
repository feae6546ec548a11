#pragma once
#include "foundation/Async.h"
#include "room/api/ChoosenSongItem.h"
#include "room/core/IMusicPlayer.h"
#include "room/core/RTCStreamCommandActionOf.h"
#include "room/core/RTCStreamMessageLrcTimeData.h"
#include "room/core/RTCStreamMessagePlayMusic.h"
#include "room/core/RTCStreamMessageStreamMusicCompletedData.h"
#include "room/core/RoomScene.h"
#include "room/music/LyricsModel.h"
#include "room/music/players/BaseMusicPlayerCallback.h"
#include "room/music/players/BaseMusicPlayerStatus.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

namespace Platform {
class MediaPlayer;
}  // namespace Platform

class RoomInfoManager;
class RtcManager;
class SimpleMediaPlayerSourceObserver;
class SongManager;

// The room's managers that every player is built with; all outlive the player. `scene` is held
// weakly (the room scene's microphone action), none in rooms without one.
struct MusicPlayerManagers {
    RtcManager& rtcManager;
    SongManager& songManager;
    RoomInfoManager& roomInfoManager;
    std::weak_ptr<RoomScene> scene;
};

// Plays one song of the room's queue for the local user and keeps everybody's lyrics in step
// with it. For the singer it opens the downloaded accompaniment in the channel's media player,
// plays it into the channel and publishes its position as "setLrcTime" every 999 ms; for
// everybody it turns the latest known position into a position report every 50 ms,
// extrapolated for at most 1000 ms after the last one. Solo and chorus differ in the virtual
// operations (`SingleMusicPlayer`, `MultipleMusicPlayer`).
//
// One player per current song, owned by `SongManager` from its creation to `Destroy`. Main
// thread only: both loops are main-thread timers, and the media player's events and the data
// stream's messages arrive on the main thread between frames. Times are ms; positions come from
// the samples the media player has played.
class BaseMusicPlayer : public IMusicPlayer {
public:
    // The one clock of the players and the song stage: ms since 1970 UTC, advancing with the
    // installed `Clock` (a manual clock in tests).
    static std::int64_t GetTimeStamp();

    static constexpr std::int64_t DisplayPeriodMs = 50;
    static constexpr std::int64_t PublishPeriodMs = 999;
    static constexpr std::int64_t PositionFreshMs = 1000;  // extrapolation ends this long after a report

    BaseMusicPlayer(const BaseMusicPlayer&) = delete;
    BaseMusicPlayer& operator=(const BaseMusicPlayer&) = delete;
    // Destroys as `Destroy` does.
    ~BaseMusicPlayer() override;

    // IMusicPlayer.
    void SetCallback(std::weak_ptr<BaseMusicPlayerCallback> callback) override { mCallback = std::move(callback); }
    void Destroy() override;
    void ClearPlayerEventHandler() override;
    bool IsAccompaniment() const override { return mAudioTrackIndex == 0; }
    void ToggleOrigin() override;
    void SetMusicVolume(int volume) override;
    // The engine's recording volume becomes `volume` × 4, until `Destroy` puts it back to 100.
    void SetMicVolume(int volume) override;
    void SetAudioMixingPitch(int newToneValue) override;
    void Stop() override;

    void RegisterPlayerObserver(std::weak_ptr<BaseMusicPlayerCallback> callback) { SetCallback(std::move(callback)); }
    void UnregisterPlayerObserver() { mCallback.reset(); }

    BaseMusicPlayerStatus Status() const { return mStatus; }
    bool IsAtLeast(BaseMusicPlayerStatus status) const;
    // The queue entry being played: held from `Open` (singers) or `PlayByListener` until `Reset`.
    const std::optional<ChoosenSongItem>& ChoosenSong() const { return mChoosenSongItem; }
    int Role() const { return mRole; }
    int AudioTrackIndex() const { return mAudioTrackIndex; }

    // Listeners: holds the song and lets the lyrics follow the received positions.
    void PlayByListener(ChoosenSongItem choosenSongItem);
    // The singer's accompaniment into the media player at 0; the status stays `IDLE`. 0, or
    // -1 not a broadcaster, -2 already opened, -3 showing a remote singer, -4 no audio file,
    // -5 no lyrics file. Without a media player it still answers 0.
    int Open(ChoosenSongItem choosenSongItem);
    void Play();
    void Pause();
    void Resume();
    void TogglePlay();
    // 0 the accompaniment (left side of the file), anything else the vocals (right side).
    void SelectAudioTrack(int index);
    void Seek(std::int64_t position);

    void StartDisplayLrc();
    void StopDisplayLrc();
    void StartSyncLrc(std::string lrcId, std::int64_t duration);
    void StopSyncLrc();
    bool IsDisplayingLrc() const { return !mStopDisplayLrc; }
    bool IsSyncingLrc() const { return !mStopSyncLrc; }
    // Publishes the held song's id and the accompaniment's length.
    virtual void StartPublish();
    void StopPublish() { StopSyncLrc(); }

    // A "setLrcTime" position, already checked against its sender.
    virtual void OnReceivedSetLrcTime(std::uint32_t uid, std::int64_t position);
    // Media-player reports.
    void OnPositionChanged(std::int64_t position);
    void OnMusicOpening();
    void OnMusicOpenError(int error);
    void OnMusicPlaying();
    void OnMusicPlayingByListener();
    void OnMusicPause();
    void OnMusicStop();
    // The local playback ended: media player stopped, loops stopped, `Reset`.
    virtual void OnMusicCompleted();
    virtual void OnMusicOpenCompleted() = 0;
    virtual void OnReceiveStreamMusicCompleted();

protected:
    BaseMusicPlayer(int role, int nextSongType, MusicPlayerManagers managers);

    // Position, status and held song back to their start; the loops keep running.
    virtual void Reset();

    void OnPrepareResource();
    void OnResourceReady(const ChoosenSongItem& choosenSongItem, const LyricsModel& lyricsModel);
    void OnDownloadError(const ChoosenSongItem& choosenSongItem);
    // Runs `call` on the callback when one is set; the callback may destroy this player.
    template <typename Call>
    void Notify(Call call) {
        if (const auto callback = mCallback.lock()) {
            call(*callback);
        }
    }

    // The singer's files, downloaded into the caches and parsed; throws a text on failure.
    // `withAudio` false fetches only the lyrics. Waits so that the whole takes at least
    // 1500 ms, unless less than `minimumWaitMs` of that remains.
    Task<LyricsModel> PrepareFiles(ChoosenSongItem item, bool withAudio, std::int64_t minimumWaitMs);
    // The singer's files, then `Open`; or the listener's lyrics, then `PlayByListener`. A failed
    // download shows the stage's retry; a song that is no longer current by then is dropped.
    Task<> PrepareSong(ChoosenSongItem item, bool singer);
    // A broadcaster who sings with the microphone off is told so.
    static void WarnIfMicrophoneOff(int role, bool recordEnable, bool singing);
    // The singer's start: the chosen voice preset and the seat's microphone action.
    void StartSinging();
    // False for a message that arrived on a connection that is not the device's ordinary one
    // (a chorus lead's music connection gets every message a second time).
    virtual bool Hears(const RTCStreamMessageInfo& /*info*/) const { return true; }
    // The own account's id; none when nobody is signed in.
    static std::optional<int> OwnId();
    bool IsOwn(int userId) const;
    // The entry given to `Prepare`, until `Reset`: what senders are checked against.
    const std::optional<ChoosenSongItem>& PreparedSong() const { return _preparedSong; }
    void SetPreparedSong(ChoosenSongItem item) { _preparedSong = std::move(item); }
    Platform::MediaPlayer* Player() const { return mPlayer; }
    std::int64_t PlayerPosition() const;
    std::int64_t PlayerDuration() const;
    // Publishing the media player on the main connection (false in a chorus).
    void ApplyRole(int role, bool recordEnable, bool publishPlayer);

    int mRole = 2;
    Platform::MediaPlayer* mPlayer = nullptr;
    BaseMusicPlayerStatus mStatus = BaseMusicPlayerStatus::IDLE;
    std::weak_ptr<BaseMusicPlayerCallback> mCallback;
    bool mStopSyncLrc = true;
    bool mStopDisplayLrc = true;
    std::int64_t mRecvedPlayPosition = 0;
    std::int64_t mLastRecvPlayPosTime = 0;
    int mAudioTrackIndex = 1;
    std::optional<ChoosenSongItem> mChoosenSongItem;
    int mNextSongType = 0;
    RtcManager& mRtcManager;
    SongManager& mSongManager;
    RoomInfoManager& mRoomInfoManager;
    std::weak_ptr<RoomScene> mScene;
    bool mCheckMusicPosition = false;
    // Work of the current player (preparation, start delays); ends with it.
    Lifetime mLifetime;

private:
    void DisplayPass();
    void SyncPass();
    void RegisterBaseCommands();
    void UnregisterBaseCommands();

    std::shared_ptr<SimpleMediaPlayerSourceObserver> _observer;
    std::shared_ptr<RTCStreamCommandActionOf<RTCStreamMessageLrcTimeData>> mRTCStreamCommandAction;
    std::shared_ptr<RTCStreamCommandActionOf<RTCStreamMessageStreamMusicCompletedData>>
        mRTCStreamCommandStreamMusicCompleted;
    std::shared_ptr<RTCStreamCommandActionOf<RTCStreamMessagePlayMusic>> mRTCStreamCommandPlayMusic;
    std::optional<ChoosenSongItem> _preparedSong;
    std::string _syncLrcId;
    std::int64_t _syncDuration = 0;
    Timer _displayTimer;
    Timer _syncTimer;
    bool _destroyed = false;
    bool _micVolumeRaised = false;
};

}  // namespace Ulvane
