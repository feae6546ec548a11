/*
 * Keeps the two singers of one song, the lead (`user`) and the partner (`chrous_user`), at the
 * same position of their own copies of the accompaniment. Once its file is open and the partner is
 * ready, or a wait runs out, the lead joins a second connection that carries the music and
 * announces it; both then start after a short delay. While playing, the partner probes the lead,
 * estimates its position from the reply and seeks if it has drifted. Messages, timers and the join
 * may finish in different orders, so flags remember what has happened and the last event needed
 * calls `StartPlay`. `Reset` and `Destroy` both leave the music connection.
 */
#include "room/music/players/MultipleMusicPlayer.h"

#include "foundation/BaseException.h"
#include "platform/base/Log.h"
#include "platform/media/MediaPlayer.h"
#include "room/core/RTCStreamCommand.h"
#include "room/core/SongManager.h"

#include <cstdlib>

namespace Ulvane {

using Platform::Log;

namespace {

constexpr int Broadcaster = 1;

// Timers and `Delay` take seconds. The division is in floating point so that fractions survive:
// 999 ms gives 0.999, not 0.
double Seconds(std::int64_t ms) {
    return static_cast<double>(ms) / 1000.0;
}

// A singer's account id is also the uid they send under, so the signed id is converted to compare
// the two.
bool SentBy(const RTCStreamMessageInfo& info, int userId) {
    return info.remoteUid == static_cast<std::uint32_t>(userId);
}

}  // namespace

// `_self` has a deleter that does nothing: it exists only so that the manager can hold a weak
// pointer to this object without owning it. No song is in hand yet, so the first `SwitchRole` sees
// no lead.
MultipleMusicPlayer::MultipleMusicPlayer(int role, int nextSongType, MusicPlayerManagers managers)
    : BaseMusicPlayer(role, nextSongType, std::move(managers)), _self(this, [](MultipleMusicPlayer*) {}) {
    mRtcManager.SetCallback(std::weak_ptr<RtcManager::Callback>(_self));
    mRtcManager.SetMusicOnMusicConnection(true);
    RegisterChorusCommands();
    MultipleMusicPlayer::Reset();
    MultipleMusicPlayer::SwitchRole(role, mSongManager.RecordEnable);
}

// The chorus part must be torn down here, while this class's members still exist. Resetting
// `_self` then expires any weak pointer made from it.
MultipleMusicPlayer::~MultipleMusicPlayer() {
    MultipleMusicPlayer::Destroy();
    _self.reset();
}

// Falls back to the prepared song because the other singer's messages can arrive while this device
// is still downloading, before `Open` holds the song. Both branches are members, so the returned
// reference stays valid, but its content changes with `Reset`.
const std::optional<ChoosenSongItem>& MultipleMusicPlayer::SongInHand() const {
    return mChoosenSongItem ? mChoosenSongItem : PreparedSong();
}

// Until the own music connection is known, messages from any connection count.
bool MultipleMusicPlayer::Hears(const RTCStreamMessageInfo& info) const {
    return !_rtcConnection || info.connection != *_rtcConnection;
}

bool MultipleMusicPlayer::IsLead() const {
    const auto& song = SongInHand();
    return song && IsOwn(song->user.id);
}

bool MultipleMusicPlayer::IsPartner() const {
    const auto& song = SongInHand();
    return song && song->chrous_user && IsOwn(song->chrous_user->id);
}

// The actions capture a bare `this`, so they must be unregistered before the player goes. Starts
// and probe replies are accepted from the lead, probes and readiness from the partner.
void MultipleMusicPlayer::RegisterChorusCommands() {
    // Each start, seek or mute is obeyed only from the singer who may ask for it.
    _rtcStreamMessageChorusMusicPlay = std::make_shared<RTCStreamCommandActionOf<RTCStreamMessageChorusMusicPlay>>(
        [this](const RTCStreamMessageInfo& info, const RTCStreamMessageChorusMusicPlay& data) {
            const auto& song = SongInHand();
            if (Hears(info) && song && SentBy(info, song->user.id)) {
                OnStreamMusicPlay(data.localUid);
            }
        });
    _rtcStreamMessageChorusTestDelay = std::make_shared<RTCStreamCommandActionOf<RTCStreamMessageChorusTestDelay>>(
        [this](const RTCStreamMessageInfo& info, const RTCStreamMessageChorusTestDelay& data) {
            const auto& song = SongInHand();
            if (Hears(info) && song && song->chrous_user && SentBy(info, song->chrous_user->id)) {
                OnReceivedTestDelay(data.time);
            }
        });
    _rtcStreamMessageChorusRepalyTestDelay =
        std::make_shared<RTCStreamCommandActionOf<RTCStreamMessageChorusReplayTestDelay>>(
            [this](const RTCStreamMessageInfo& info, const RTCStreamMessageChorusReplayTestDelay& data) {
                const auto& song = SongInHand();
                if (Hears(info) && song && SentBy(info, song->user.id)) {
                    OnReceivedRepalyTestDelay(data.testDelayTime, data.time, data.position);
                }
            });
    _rtcStreamMessageChorusReady = std::make_shared<RTCStreamCommandActionOf<RTCStreamMessageChorusReady>>(
        [this](const RTCStreamMessageInfo& info, const RTCStreamMessageChorusReady&) {
            const auto& song = SongInHand();
            if (Hears(info) && song && song->chrous_user && SentBy(info, song->chrous_user->id)) {
                OnReceivedChorusReady();
            }
        });
    mRtcManager.RegisterCommand(RTCStreamCommand::ChorusMusicPlay, _rtcStreamMessageChorusMusicPlay);
    mRtcManager.RegisterCommand(RTCStreamCommand::ChorusTestDelay, _rtcStreamMessageChorusTestDelay);
    mRtcManager.RegisterCommand(RTCStreamCommand::ChorusReplayTestDelay, _rtcStreamMessageChorusRepalyTestDelay);
    mRtcManager.RegisterCommand(RTCStreamCommand::ChorusReady, _rtcStreamMessageChorusReady);
}

// Needs the action members still set, since their addresses name what is to be removed.
void MultipleMusicPlayer::UnregisterChorusCommands() {
    mRtcManager.UnRegisterCommand(RTCStreamCommand::ChorusMusicPlay, _rtcStreamMessageChorusMusicPlay.get());
    mRtcManager.UnRegisterCommand(RTCStreamCommand::ChorusTestDelay, _rtcStreamMessageChorusTestDelay.get());
    mRtcManager.UnRegisterCommand(RTCStreamCommand::ChorusReplayTestDelay,
                                  _rtcStreamMessageChorusRepalyTestDelay.get());
    mRtcManager.UnRegisterCommand(RTCStreamCommand::ChorusReady, _rtcStreamMessageChorusReady.get());
}

// Clearing `_isUserJoinChannelEx` also tells a join still under way to leave again as soon as it
// completes.
void MultipleMusicPlayer::Reset() {
    BaseMusicPlayer::Reset();
    _isResourceReady = false;
    _isChorusUserResourceReady = false;
    _isUserJoinChannelEx = false;
    _netRtt = 0;
    _delayWithBrod = 0;
    _waitChorusUserTimer.Cancel();
    _isRunNetTest = false;
    _netTestTimer.Cancel();
    _isStreamMusicPlay = false;
    _playMusicReady = false;
    _earlyJoin.reset();
    LeaveChannelEx();
}

// The flag is set first, so a second call, such as the destructor's after an explicit `Destroy`,
// does nothing. The callback and the music routing set up in the constructor are undone here.
void MultipleMusicPlayer::Destroy() {
    if (_chorusDestroyed) {
        return;
    }
    _chorusDestroyed = true;
    UnregisterChorusCommands();
    BaseMusicPlayer::Destroy();
    _waitChorusUserTimer.Cancel();
    _isRunNetTest = false;
    _netTestTimer.Cancel();
    mRtcManager.SetCallback({});
    mRtcManager.SetMusicOnMusicConnection(false);
    LeaveChannelEx();
}

void MultipleMusicPlayer::Prepare(ChoosenSongItem choosenSongItem) {
    OnPrepareResource();
    // Must come before the role checks below, which look at the song in hand.
    SetPreparedSong(choosenSongItem);
    // Both singers need the audio file; everybody else gets only the lyrics.
    const bool singer = IsLead() || IsPartner();
    mLifetime.Start(PrepareSong(std::move(choosenSongItem), singer));
}

void MultipleMusicPlayer::SwitchRole(int role, bool recordEnable) {
    WarnIfMicrophoneOff(role, recordEnable, IsLead());
    // The music goes out on the lead's music connection, never on the ordinary one.
    ApplyRole(role, recordEnable, false);
}

void MultipleMusicPlayer::OnMusicOpenCompleted() {
    if (!mChoosenSongItem) {
        return;
    }
    if (IsPartner()) {
        _isResourceReady = true;
        mRtcManager.SendStreamCommand(RTCStreamCommand::ChorusReady, RTCStreamMessageChorusReady{});
        StartNetTestTask();
        // The lead's start message may have come, and its delay run out, while this file was still
        // opening. With `mNextSongType` 0 that is enough; otherwise the play message is needed as
        // well.
        if (_isStreamMusicPlay && (mNextSongType == 0 || _playMusicReady)) {
            StartPlay();
        }
    } else if (IsLead()) {
        _isResourceReady = true;
        // The partner may have reported ready before the lead's own file was open;
        // `OnReceivedChorusReady` only noted it then.
        if (_isChorusUserResourceReady) {
            JoinChannelEx();
        } else {
            StartWaitChorusUserTask();
        }
    }
    Log::Info("OnMusicOpenCompleted called");
    const auto duration = PlayerDuration();
    Notify([duration](BaseMusicPlayerCallback& callback) { callback.OnMusicOpenCompleted(duration); });
}

// Bounds the wait: a partner who never reports ready can't hold up the lead for good.
void MultipleMusicPlayer::StartWaitChorusUserTask() {
    _waitChorusUserTimer = Timer::After(Seconds(ChorusUserWaitMs), [this] { JoinChannelEx(); });
}

void MultipleMusicPlayer::OnReceivedChorusReady() {
    if (!IsLead() || _isUserJoinChannelEx) {
        return;
    }
    _isChorusUserResourceReady = true;
    if (_isResourceReady) {
        JoinChannelEx();
    }
}

// Reached from the timer, from the partner's readiness and from the opened file. The flag is set
// before the asynchronous join starts, so only the first of them joins.
void MultipleMusicPlayer::JoinChannelEx() {
    if (_isUserJoinChannelEx) {
        return;
    }
    _isUserJoinChannelEx = true;
    _waitChorusUserTimer.Cancel();
    mLifetime.Start(JoinMusicConnection());
}

Task<> MultipleMusicPlayer::JoinMusicConnection() {
    const Platform::ChannelMediaOptions options{
        .publishMicrophone = false,
        .publishMediaPlayer = true,
        .mediaPlayerId = Player() != nullptr ? Player()->Id() : 0,
        // The music connection only sends; the lead hears the room on the ordinary one.
        .autoSubscribeAudio = false,
        .clientRole = mRole == Broadcaster ? Platform::ClientRole::Broadcaster : Platform::ClientRole::Audience};
    std::optional<RtcConnection> connection;
    try {
        connection = co_await mRtcManager.JoinChannelEx(options);
    } catch (...) {
        Log::Warning("JoinChannelEx() called error: {}", MessageOf(std::current_exception()));
    }
    if (!connection) {
        co_return;
    }
    if (!_isUserJoinChannelEx) {
        // The song was reset while the join was under way.
        mRtcManager.LeaveChannelEx(*connection);
        co_return;
    }
    _rtcConnection = connection;
    // The success report can overtake the result of the join, in which case `JoinChannelSuccess`
    // has parked it in `_earlyJoin`. An empty `_earlyJoin` never matches, because `connection`
    // holds a value here.
    if (_earlyJoin == connection) {
        _earlyJoin.reset();
        OnMusicConnectionJoined(*connection);
    }
}

void MultipleMusicPlayer::JoinChannelSuccess(const RtcConnection& connection) {
    // Every connection's join and rejoin is reported here; only the own music connection counts.
    if (_rtcConnection) {
        if (connection == *_rtcConnection) {
            OnMusicConnectionJoined(connection);
        }
    } else if (_isUserJoinChannelEx) {
        // The own connection isn't known yet, so the report is kept unjudged and compared once the
        // join returns.
        _earlyJoin = connection;
    }
}

// Also runs on a rejoin: the announcement is sent again, but `StartPlay` ignores a song that has
// already started.
void MultipleMusicPlayer::OnMusicConnectionJoined(const RtcConnection& connection) {
    if (!mChoosenSongItem) {
        return;
    }
    mRtcManager.SendStreamCommand(
        RTCStreamCommand::ChorusMusicPlay,
        RTCStreamMessageChorusMusicPlay{
            .songId = mChoosenSongItem->song.id, .userId = mChoosenSongItem->user.id, .localUid = connection.localUid});
    // The lead would otherwise hear its own music come back through the ordinary connection.
    mRtcManager.MuteRemoteAudioStream(connection.localUid, true);
    mLifetime.Start([this]() -> Task<> {
        co_await Delay(Seconds(PLAY_WAIT));
        // With a nonzero `mNextSongType` two things are needed, this delay and the play message;
        // whichever comes second starts the song.
        if (mNextSongType != 0) {
            _joinChannelSuccess = true;
            if (_playMusicReady) {
                StartPlay();
            }
        } else {
            StartPlay();
        }
    });
}

void MultipleMusicPlayer::OnStreamMusicPlay(std::uint32_t localUid) {
    if (!SongInHand() || !IsPartner()) {
        return;
    }
    // The partner plays its own copy, so the lead's stream would double it. Muting comes before
    // the status check so that a repeated announcement with a new uid is muted even during
    // playback.
    mRtcManager.MuteRemoteAudioStream(localUid, true);
    if (mStatus == BaseMusicPlayerStatus::Started) {
        return;
    }
    // Shortens the delay by the message's estimated travel time: with `_netRtt` at 40 the partner
    // waits 40 ms less than the lead. Until a reply has been measured it is 0.
    const auto wait = PLAY_WAIT - _netRtt;
    mLifetime.Start([this, wait]() -> Task<> {
        if (wait >= 1) {
            co_await Delay(Seconds(wait));
        }
        _isStreamMusicPlay = true;
        if (_isResourceReady && (mNextSongType == 0 || _playMusicReady)) {
            StartPlay();
        }
    });
}

void MultipleMusicPlayer::OnReceiveStreamPlayMusic() {
    if (!mChoosenSongItem) {
        return;
    }
    _playMusicReady = true;
    if (IsLead()) {
        if (_joinChannelSuccess) {
            StartPlay();
        }
    } else if (IsPartner()) {
        if (_isResourceReady && _isStreamMusicPlay) {
            StartPlay();
        }
    }
}

// Several paths lead here, so the status check lets only the first one through. `Open` leaves the
// status at `IDLE`, and it is raised before `Play` so that later triggers stop at the check.
void MultipleMusicPlayer::StartPlay() {
    if (!mChoosenSongItem || IsAtLeast(BaseMusicPlayerStatus::Opened)) {
        return;
    }
    if (IsLead() || IsPartner()) {
        StartSinging();
    }
    mStatus = BaseMusicPlayerStatus::Opened;
    mCheckMusicPosition = true;
    StartDisplayLrc();
    Play();
}

void MultipleMusicPlayer::StartNetTestTask() {
    _isRunNetTest = true;
    _netTestTimer = Timer::Every(Seconds(NetTestPeriodMs), [this] { SendProbe(); });
    // The first probe goes out at once instead of a period later.
    SendProbe();
}

void MultipleMusicPlayer::SendProbe() {
    if (!_isRunNetTest) {
        _netTestTimer.Cancel();
        return;
    }
    mRtcManager.SendStreamCommand(RTCStreamCommand::ChorusTestDelay,
                                  RTCStreamMessageChorusTestDelay{.time = GetTimeStamp()});
}

// Sends the partner's timestamp back unchanged, so the partner can measure the round trip on its
// own clock alone.
void MultipleMusicPlayer::OnReceivedTestDelay(std::int64_t time) {
    if (!mChoosenSongItem || !OwnId() || !IsLead()) {
        return;
    }
    mRtcManager.SendStreamCommand(RTCStreamCommand::ChorusReplayTestDelay,
                                  RTCStreamMessageChorusReplayTestDelay{
                                      .testDelayTime = time, .time = GetTimeStamp(), .position = PlayerPosition()});
}

// `_netRtt` holds half the round trip, an estimate of one way. A probe sent at 10000 and answered
// at 10080 gives 40; if the lead reported position 5000, it should now be at 5040. The lead's
// clock reading is ignored, so the two devices' clocks need not agree.
void MultipleMusicPlayer::OnReceivedRepalyTestDelay(std::int64_t testDelayTime, std::int64_t /*time*/,
                                                    std::int64_t position) {
    if (!mChoosenSongItem || mStatus != BaseMusicPlayerStatus::Started || !IsPartner()) {
        return;
    }
    _netRtt = (GetTimeStamp() - testDelayTime) / 2;
    _delayWithBrod = position + _netRtt;
    // A drift of exactly the tolerance is still left alone.
    if (std::llabs(PlayerPosition() - _delayWithBrod) > DriftToleranceMs) {
        Seek(_delayWithBrod);
    }
}

void MultipleMusicPlayer::StartPublish() {
    // Listeners follow the lead alone.
    if (IsLead()) {
        BaseMusicPlayer::StartPublish();
    }
}

// Singers take their position from their own media player, so the published one is used only by
// listeners.
void MultipleMusicPlayer::OnReceivedSetLrcTime(std::uint32_t uid, std::int64_t position) {
    if (!mChoosenSongItem || !OwnId() || IsLead() || IsPartner()) {
        return;
    }
    BaseMusicPlayer::OnReceivedSetLrcTime(uid, position);
}

void MultipleMusicPlayer::OnMusicCompleted() {
    // Both roles are read before the base call, whose `Reset` drops the song they are derived
    // from.
    const bool lead = mChoosenSongItem && IsLead();
    const bool partner = mChoosenSongItem && IsPartner();
    if (lead) {
        const auto& song = *mChoosenSongItem;
        mRtcManager.SendStreamCommand(
            RTCStreamCommand::StreamMusicCompleted,
            RTCStreamMessageStreamMusicCompletedData{.songId = song.song.id, .userId = song.user.id});
    }
    BaseMusicPlayer::OnMusicCompleted();
    if (lead || partner) {
        mSongManager.SetAudioEffect(0);
    }
    // Last: the receiver may destroy this player.
    if (lead) {
        Notify([](BaseMusicPlayerCallback& callback) { callback.OnMusicCompleted(); });
    }
}

// Does nothing without a connection, so `Reset` and `Destroy` may both call it. Unmuting everyone
// lifts the lead's mute of its own music uid.
void MultipleMusicPlayer::LeaveChannelEx() {
    if (!_rtcConnection) {
        return;
    }
    mRtcManager.MuteAllRemoteAudioStreams(false);
    mRtcManager.LeaveChannelEx(*_rtcConnection);
    _rtcConnection.reset();
}

}  // namespace Ulvane
