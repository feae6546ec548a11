#pragma once
#include "room/core/RTCStreamMessageChorusMusicPlay.h"
#include "room/core/RTCStreamMessageChorusReady.h"
#include "room/core/RTCStreamMessageChorusReplayTestDelay.h"
#include "room/core/RTCStreamMessageChorusTestDelay.h"
#include "room/core/RtcConnection.h"
#include "room/core/RtcManager.h"
#include "room/music/players/BaseMusicPlayer.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Ulvane {

// The player of a song that two users sing together: the lead (the entry's `user`), the
// partner (`chrous_user`) and listeners. Lead and partner each play their own copy of the
// accompaniment; only the lead's goes out, on a second connection under a user id of its own
// that both singers mute. The partner starts in step with the lead, measures the delay to the
// lead every 10 s and seeks when it is more than 40 ms off. Listeners follow the lead's
// published position. Main thread only; every wait is a main-thread timer of the player.
//
// Chorus messages are obeyed only from whoever may send them: "chorusReady" and
// "chorusTestDelay" from the partner, "chorusMusicPlay" and "chorusRepalyTestDelay" from the
// lead's ordinary connection. Only the join report of the player's own music connection counts.
class MultipleMusicPlayer final : public BaseMusicPlayer, public RtcManager::Callback {
public:
    static constexpr std::int64_t PLAY_WAIT = 1000;  // NOLINT(readability-identifier-naming): join to start, ms
    static constexpr std::int64_t ChorusUserWaitMs = 20000;
    static constexpr std::int64_t NetTestPeriodMs = 10000;
    static constexpr std::int64_t DriftToleranceMs = 40;

    // Installs itself as the channel manager's join receiver and calls
    // `SwitchRole(role, songManager.RecordEnable)`.
    MultipleMusicPlayer(int role, int nextSongType, MusicPlayerManagers managers);
    // Destroys as `Destroy` does.
    ~MultipleMusicPlayer() override;

    void Prepare(ChoosenSongItem choosenSongItem) override;
    void SwitchRole(int role, bool recordEnable) override;
    void OnMusicOpenCompleted() override;
    void OnReceiveStreamPlayMusic() override;
    void StartPublish() override;
    void OnReceivedSetLrcTime(std::uint32_t uid, std::int64_t position) override;
    void OnMusicCompleted() override;
    void Destroy() override;

    // RtcManager::Callback.
    void JoinChannelSuccess(const RtcConnection& connection) override;

    void StartPlay();
    void JoinChannelEx();
    void LeaveChannelEx();
    void StartNetTestTask();
    void StartWaitChorusUserTask();
    void OnStreamMusicPlay(std::uint32_t localUid);
    void OnReceivedChorusReady();
    void OnReceivedTestDelay(std::int64_t time);
    void OnReceivedRepalyTestDelay(std::int64_t testDelayTime, std::int64_t time, std::int64_t position);

    bool IsLead() const;
    bool IsPartner() const;
    std::int64_t NetRtt() const { return _netRtt; }
    std::int64_t DelayWithBrod() const { return _delayWithBrod; }
    const std::optional<RtcConnection>& MusicConnection() const { return _rtcConnection; }
    bool IsUserJoinChannelEx() const { return _isUserJoinChannelEx; }
    bool IsRunNetTest() const { return _isRunNetTest; }

protected:
    void Reset() override;
    bool Hears(const RTCStreamMessageInfo& info) const override;

private:
    Task<> JoinMusicConnection();
    // The song the two start messages are judged against: the held one, or from `Prepare`
    // until `Reset` the one being prepared.
    const std::optional<ChoosenSongItem>& SongInHand() const;
    void OnMusicConnectionJoined(const RtcConnection& connection);
    void RegisterChorusCommands();
    void UnregisterChorusCommands();
    void SendProbe();

    std::optional<RtcConnection> _rtcConnection;
    std::optional<RtcConnection> _earlyJoin;  // a join report that came before the join answered
    bool _isRunNetTest = false;
    std::shared_ptr<RTCStreamCommandActionOf<RTCStreamMessageChorusMusicPlay>> _rtcStreamMessageChorusMusicPlay;
    std::shared_ptr<RTCStreamCommandActionOf<RTCStreamMessageChorusTestDelay>> _rtcStreamMessageChorusTestDelay;
    std::shared_ptr<RTCStreamCommandActionOf<RTCStreamMessageChorusReplayTestDelay>>
        _rtcStreamMessageChorusRepalyTestDelay;
    std::shared_ptr<RTCStreamCommandActionOf<RTCStreamMessageChorusReady>> _rtcStreamMessageChorusReady;
    bool _isResourceReady = false;
    bool _isChorusUserResourceReady = false;
    bool _isUserJoinChannelEx = false;
    bool _isStreamMusicPlay = false;
    bool _playMusicReady = false;
    bool _joinChannelSuccess = false;
    std::int64_t _netRtt = 0;
    std::int64_t _delayWithBrod = 0;
    Timer _waitChorusUserTimer;  // the lead's wait for the partner
    Timer _netTestTimer;         // the partner's delay probe
    bool _chorusDestroyed = false;
    std::shared_ptr<MultipleMusicPlayer> _self;  // hands the channel manager a weak reference
};

}  // namespace Ulvane
