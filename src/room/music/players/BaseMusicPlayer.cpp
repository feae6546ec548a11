/*
 * Prepares a chosen song, plays it for the singer and keeps the lyrics of singer and listeners in
 * step. PrepareSong downloads and parses the files, then opens the media player for a singer or
 * starts the lyrics display for a listener. Positions come from the local player or from the
 * singer's stream messages into one shared pair, mRecvedPlayPosition and mLastRecvPlayPosTime. The
 * display timer extrapolates from that pair for the callbacks, and the sync timer sends the
 * position to the room. mStatus decides which controls act, and Reset returns it to IDLE when a
 * song ends.
 */
#include "room/music/players/BaseMusicPlayer.h"

#include "foundation/AccountManager.h"
#include "foundation/BaseException.h"
#include "foundation/NetworkManager.h"
#include "foundation/ThreadUtils.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/media/MediaPlayer.h"
#include "room/core/RTCStreamCommand.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RtcManager.h"
#include "room/core/SongManager.h"
#include "room/music/LyricsParser.h"
#include "room/music/players/SimpleMediaPlayerSourceObserver.h"
#include "ui/ToastDelegate.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace Ulvane {

using Platform::Log;
using Platform::MediaPlayer;

namespace {

// The role value that may open songs and publish audio; Open, WarnIfMicrophoneOff and ApplyRole
// compare against it.
constexpr int Broadcaster = 1;
// Target time for preparing a song; PrepareFiles waits out what is left of it unless the rest is
// small.
constexpr std::int64_t ReadyFloorMs = 1500;
constexpr std::int64_t CheckedPositionMs = 5000;
constexpr std::int64_t SingerMinimumWaitMs = 200;
constexpr std::int64_t ListenerMinimumWaitMs = 300;
// The recording level that Destroy restores after SetMicVolume has changed it.
constexpr int UnchangedMicVolume = 100;

}  // namespace

std::int64_t BaseMusicPlayer::GetTimeStamp() {
    // Anchored to the wall clock once, then advanced by the installed clock, so that tests on a
    // manual clock see exact differences.
    static const std::int64_t origin =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count() -
        std::llround(Platform::Clock::Current().Now() * 1000.0);
    return origin + std::llround(Platform::Clock::Current().Now() * 1000.0);
}

BaseMusicPlayer::BaseMusicPlayer(int role, int nextSongType, MusicPlayerManagers managers)
    : mRole(role),
      mNextSongType(nextSongType),
      mRtcManager(managers.rtcManager),
      mSongManager(managers.songManager),
      mRoomInfoManager(managers.roomInfoManager),
      mScene(std::move(managers.scene)) {
    // May be null, which is why the methods below test mPlayer before using it; the room messages
    // work without a player.
    mPlayer = mRtcManager.MediaPlayer();
    if (mPlayer != nullptr) {
        _observer = std::make_shared<SimpleMediaPlayerSourceObserver>(*this);
        mPlayer->SetObserver(_observer);
    }
    RegisterBaseCommands();
}

BaseMusicPlayer::~BaseMusicPlayer() {
    // A destructor runs this class's own version whatever a subclass overrides, and the name says
    // so. It does nothing if Destroy has already run.
    BaseMusicPlayer::Destroy();
}

// The handlers capture `this` and are kept in members, because UnregisterBaseCommands must pass
// the very same objects to take them out again.
void BaseMusicPlayer::RegisterBaseCommands() {
    mRTCStreamCommandAction = std::make_shared<RTCStreamCommandActionOf<RTCStreamMessageLrcTimeData>>(
        [this](const RTCStreamMessageInfo& info, const RTCStreamMessageLrcTimeData& data) {
            // Only the singer's own positions move the lyrics.
            if (Hears(info) && _preparedSong && info.remoteUid == static_cast<std::uint32_t>(_preparedSong->user.id)) {
                OnReceivedSetLrcTime(info.remoteUid, data.time);
            }
        });
    mRTCStreamCommandStreamMusicCompleted =
        std::make_shared<RTCStreamCommandActionOf<RTCStreamMessageStreamMusicCompletedData>>(
            [this](const RTCStreamMessageInfo& info, const RTCStreamMessageStreamMusicCompletedData& data) {
                // Song and user must both match, since two users can choose the same song; the
                // sender must also be the singer of the prepared song. A late message about an
                // earlier song is thereby ignored.
                if (Hears(info) && mChoosenSongItem && mChoosenSongItem->song.id == data.songId &&
                    mChoosenSongItem->user.id == data.userId && _preparedSong &&
                    info.remoteUid == static_cast<std::uint32_t>(_preparedSong->user.id)) {
                    OnReceiveStreamMusicCompleted();
                }
            });
    // Administrators start other users' songs, so "playMusic" is taken from anyone.
    mRTCStreamCommandPlayMusic = std::make_shared<RTCStreamCommandActionOf<RTCStreamMessagePlayMusic>>(
        [this](const RTCStreamMessageInfo& info, const RTCStreamMessagePlayMusic& data) {
            if (!Hears(info) || !mChoosenSongItem) {
                return;
            }
            if (mChoosenSongItem->song.id == data.songId && mChoosenSongItem->user.id == data.userId) {
                OnReceiveStreamPlayMusic();
            }
            Log::Info("播放音乐");
        });
    mRtcManager.RegisterCommand(RTCStreamCommand::LrcTime, mRTCStreamCommandAction);
    mRtcManager.RegisterCommand(RTCStreamCommand::StreamMusicCompleted, mRTCStreamCommandStreamMusicCompleted);
    mRtcManager.RegisterCommand(RTCStreamCommand::PlayMusic, mRTCStreamCommandPlayMusic);
}

void BaseMusicPlayer::UnregisterBaseCommands() {
    mRtcManager.UnRegisterCommand(RTCStreamCommand::LrcTime, mRTCStreamCommandAction.get());
    mRtcManager.UnRegisterCommand(RTCStreamCommand::StreamMusicCompleted, mRTCStreamCommandStreamMusicCompleted.get());
    mRtcManager.UnRegisterCommand(RTCStreamCommand::PlayMusic, mRTCStreamCommandPlayMusic.get());
}

// Can be called more than once: the flag turns later calls into no-ops. Both timers and the room
// commands are stopped before the callback is released, so none of them starts new work for it.
void BaseMusicPlayer::Destroy() {
    if (_destroyed) {
        return;
    }
    _destroyed = true;
    StopDisplayLrc();
    StopSyncLrc();
    UnregisterBaseCommands();
    if (std::exchange(_micVolumeRaised, false)) {
        // The singer's boost ends with the song; talk on the seat is as captured again.
        mRtcManager.AdjustRecordingSignalVolume(UnchangedMicVolume);
    }
    mCallback.reset();
    mLifetime.Clear();
}

void BaseMusicPlayer::ClearPlayerEventHandler() {
    if (mPlayer != nullptr) {
        mPlayer->SetObserver({});
    }
}

// Compares the numeric values of the statuses, so the order of the enumerators is part of the
// logic: reordering them changes when Open, Play, Pause, Resume, TogglePlay and SyncPass act.
bool BaseMusicPlayer::IsAtLeast(BaseMusicPlayerStatus status) const {
    return static_cast<int>(mStatus) >= static_cast<int>(status);
}

void BaseMusicPlayer::Reset() {
    mRecvedPlayPosition = 0;
    // With a zero stamp the age computed in DisplayPass is the whole time since 1970, so no
    // position is shown until a new one arrives.
    mLastRecvPlayPosTime = 0;
    mStatus = BaseMusicPlayerStatus::IDLE;
    mChoosenSongItem.reset();
    _preparedSong.reset();
}

// The listener's counterpart of Open: no audio file is opened, and the lyrics follow the positions
// the singer sends. While the display runs, Open refuses with -3.
void BaseMusicPlayer::PlayByListener(ChoosenSongItem choosenSongItem) {
    mChoosenSongItem = std::move(choosenSongItem);
    StartDisplayLrc();
}

// Returns 0 once the song is accepted, or a negative code for the first check that fails, in the
// order below. The chosen song is stored after the checks, so a refused call leaves the previous
// one in place. The status is not changed here.
int BaseMusicPlayer::Open(ChoosenSongItem choosenSongItem) {
    if (mRole != Broadcaster) {
        Log::Info("open error: current role is not broadcaster, abort playing");
        return -1;
    }
    if (IsAtLeast(BaseMusicPlayerStatus::Opened)) {
        Log::Info("open error: current player is in playing state already, abort playing");
        return -2;
    }
    if (!mStopDisplayLrc) {
        Log::Info("open error: current player is recving remote streams, abort playing");
        return -3;
    }
    // With an error code, exists() reports false instead of throwing, so a path that cannot be
    // examined counts as a missing file.
    std::error_code error;
    // Fetched before the item is moved into mChoosenSongItem, since the path is still needed for
    // the log and the player.
    const auto audioPath = choosenSongItem.song.GetAudioPath();
    if (!std::filesystem::exists(audioPath, error)) {
        Log::Info("open error: audio file is not exists");
        return -4;
    }
    if (!std::filesystem::exists(choosenSongItem.song.GetLyricsPath(), error)) {
        Log::Info("open error: krc file is not exists");
        return -5;
    }
    Log::Info("open() calledn with: audio path = {}", audioPath);
    mChoosenSongItem = std::move(choosenSongItem);
    if (mPlayer != nullptr) {
        mPlayer->Open(audioPath, 0);
    }
    return 0;
}

void BaseMusicPlayer::Play() {
    Log::Info("play() called");
    if (IsAtLeast(BaseMusicPlayerStatus::Opened) && mStatus != BaseMusicPlayerStatus::Started) {
        // Set before the player is asked, so a second Play call finds Started and does nothing.
        mStatus = BaseMusicPlayerStatus::Started;
        if (mPlayer != nullptr) {
            mPlayer->Play();
        }
    }
}

// Reports the skip to the room and asks the player to stop. Timers, status and chosen song are
// left alone here; OnMusicStop clears them.
void BaseMusicPlayer::Stop() {
    Log::Info("stop() called");
    Log::Info("歌曲播放强制切歌");
    mRoomInfoManager.MusicPlayAction(3);
    if (mPlayer != nullptr) {
        mPlayer->Stop();
    }
}

// Leaves the status as it is: it becomes Paused in OnMusicPause, just as Resume relies on
// OnMusicPlaying to set Started.
void BaseMusicPlayer::Pause() {
    Log::Info("pause() called");
    if (IsAtLeast(BaseMusicPlayerStatus::Opened) && mStatus != BaseMusicPlayerStatus::Paused && mPlayer != nullptr) {
        mPlayer->Pause();
    }
}

void BaseMusicPlayer::Resume() {
    Log::Info("resume() called");
    if (IsAtLeast(BaseMusicPlayerStatus::Opened) && mStatus != BaseMusicPlayerStatus::Started && mPlayer != nullptr) {
        mPlayer->Resume();
    }
}

void BaseMusicPlayer::TogglePlay() {
    if (!IsAtLeast(BaseMusicPlayerStatus::Opened)) {
        return;
    }
    if (mStatus == BaseMusicPlayerStatus::Started) {
        Pause();
    } else {
        Resume();
    }
}

// Index 0 plays the left channel, any other value the right one. The index is remembered even
// without a player, so ToggleOrigin keeps alternating.
void BaseMusicPlayer::SelectAudioTrack(int index) {
    mAudioTrackIndex = index;
    if (mPlayer != nullptr) {
        mPlayer->SetDualMonoMode(index != 0 ? MediaPlayer::DualMonoMode::Right : MediaPlayer::DualMonoMode::Left);
    }
}

void BaseMusicPlayer::ToggleOrigin() {
    SelectAudioTrack(mAudioTrackIndex == 0 ? 1 : 0);
}

void BaseMusicPlayer::SetMusicVolume(int volume) {
    if (mPlayer != nullptr) {
        mPlayer->SetPlayoutVolume(volume);
    }
}

// Scales by four: 25 gives 100, the unchanged level, and 100 gives 400. The flag makes Destroy
// undo the change.
void BaseMusicPlayer::SetMicVolume(int volume) {
    _micVolumeRaised = true;
    mRtcManager.AdjustRecordingSignalVolume(volume * 4);
}

void BaseMusicPlayer::SetAudioMixingPitch(int newToneValue) {
    if (mPlayer != nullptr) {
        mPlayer->SetPitch(newToneValue);
    }
}

void BaseMusicPlayer::Seek(std::int64_t position) {
    if (mPlayer != nullptr) {
        mPlayer->Seek(position);
    }
}

// The flag must be cleared first, because DisplayPass returns at once while it is set. The direct
// call shows a position without waiting for the first timer period.
void BaseMusicPlayer::StartDisplayLrc() {
    mStopDisplayLrc = false;
    _displayTimer = Timer::Every(static_cast<double>(DisplayPeriodMs) / 1000.0, [this] { DisplayPass(); });
    DisplayPass();
}

void BaseMusicPlayer::StopDisplayLrc() {
    mStopDisplayLrc = true;
    _displayTimer.Cancel();
}

void BaseMusicPlayer::DisplayPass() {
    if (mStopDisplayLrc) {
        return;
    }
    // Advances the last known position by the time since it arrived: 12000 received 300 ms ago is
    // shown as 12300. Once the age exceeds PositionFreshMs nothing is reported, so the lyrics halt
    // when positions stop coming.
    const auto age = GetTimeStamp() - mLastRecvPlayPosTime;
    if (age <= PositionFreshMs) {
        const auto position = mRecvedPlayPosition + age;
        Notify([position](BaseMusicPlayerCallback& callback) { callback.OnMusicPositionChanged(position); });
    }
}

// Call it with the status already Started: the immediate SyncPass would otherwise stop the timer
// again.
void BaseMusicPlayer::StartSyncLrc(std::string lrcId, std::int64_t duration) {
    _syncLrcId = std::move(lrcId);
    _syncDuration = duration;
    mStopSyncLrc = false;
    _syncTimer = Timer::Every(static_cast<double>(PublishPeriodMs) / 1000.0, [this] { SyncPass(); });
    SyncPass();
}

void BaseMusicPlayer::StopSyncLrc() {
    mStopSyncLrc = true;
    _syncTimer.Cancel();
}

void BaseMusicPlayer::SyncPass() {
    if (mStopSyncLrc) {
        return;
    }
    // Below Started the song is over or was reset, so the timer ends itself. A status above
    // Started keeps it running but sends nothing, and sending goes on when Started returns.
    if (!IsAtLeast(BaseMusicPlayerStatus::Started)) {
        StopSyncLrc();
        return;
    }
    if (mStatus == BaseMusicPlayerStatus::Started) {
        mRtcManager.SendStreamCommand(
            RTCStreamCommand::LrcTime,
            RTCStreamMessageLrcTimeData{.lrcId = _syncLrcId, .duration = _syncDuration, .time = mRecvedPlayPosition});
    }
}

// Without a chosen song the id is an empty string; without a player the duration is 0.
void BaseMusicPlayer::StartPublish() {
    StartSyncLrc(mChoosenSongItem ? std::to_string(mChoosenSongItem->song.id) : std::string(), PlayerDuration());
}

void BaseMusicPlayer::OnReceivedSetLrcTime(std::uint32_t /*uid*/, std::int64_t position) {
    mRecvedPlayPosition = position;
    // Stamped with the local arrival time, so the clocks of singer and listener need not agree.
    mLastRecvPlayPosTime = GetTimeStamp();
}

void BaseMusicPlayer::OnPositionChanged(std::int64_t position) {
    // The check applies to one report and is then switched off, even if that report is dropped:
    // 5000 is accepted, 5001 is ignored, and the next report is taken whatever its value.
    if (mCheckMusicPosition) {
        mCheckMusicPosition = false;
        // A first report far into the file is the previous song's, left in the media player.
        if (position > CheckedPositionMs) {
            return;
        }
    }
    mRecvedPlayPosition = position;
    mLastRecvPlayPosTime = GetTimeStamp();
}

void BaseMusicPlayer::OnMusicOpening() {
    Log::Info("OnMusicOpening called");
    Notify([](BaseMusicPlayerCallback& callback) { callback.OnMusicOpening(); });
}

void BaseMusicPlayer::OnMusicOpenError(int error) {
    Log::Info("OnMusicOpenError() called with: error = {}", error);
    // Reset comes before the notification, so the callback finds the player IDLE with no chosen
    // song.
    Reset();
    Notify([error](BaseMusicPlayerCallback& callback) { callback.OnMusicOpenError(error); });
}

void BaseMusicPlayer::OnMusicPlaying() {
    Log::Info("OnMusicPlaying() called");
    // Must precede StartPublish, whose first SyncPass checks for Started. The test of mStopSyncLrc
    // keeps a resumed song from starting its sync timer again.
    mStatus = BaseMusicPlayerStatus::Started;
    if (mStopSyncLrc) {
        StartPublish();
    }
    Notify([](BaseMusicPlayerCallback& callback) { callback.OnMusicPlaying(); });
}

// Same status and callback as for the singer, but without StartPublish: a listener receives
// positions and does not send them.
void BaseMusicPlayer::OnMusicPlayingByListener() {
    Log::Info("OnMusicPlaingByListener() called");
    mStatus = BaseMusicPlayerStatus::Started;
    Notify([](BaseMusicPlayerCallback& callback) { callback.OnMusicPlaying(); });
}

void BaseMusicPlayer::OnMusicPause() {
    Log::Info("OnMusicPause() called");
    mStatus = BaseMusicPlayerStatus::Paused;
    Notify([](BaseMusicPlayerCallback& callback) { callback.OnMusicPause(); });
}

void BaseMusicPlayer::OnMusicStop() {
    Log::Info("OnMusicStop() called");
    mStatus = BaseMusicPlayerStatus::Stopped;
    StopDisplayLrc();
    StopSyncLrc();
    // Runs after the timers are stopped and before the notification, so the callback sees an IDLE
    // player without a song.
    Reset();
    Notify([](BaseMusicPlayerCallback& callback) { callback.OnMusicStop(); });
}

// Stops the media player itself, then clears the same state as OnMusicStop, but makes no callback
// here.
void BaseMusicPlayer::OnMusicCompleted() {
    Log::Info("OnMusicCompleted() called");
    if (mPlayer != nullptr) {
        mPlayer->Stop();
    }
    StopDisplayLrc();
    StopSyncLrc();
    Reset();
}

void BaseMusicPlayer::OnReceiveStreamMusicCompleted() {
    Notify([](BaseMusicPlayerCallback& callback) { callback.OnStreamMusicCompleted(); });
}

void BaseMusicPlayer::OnPrepareResource() {
    Notify([](BaseMusicPlayerCallback& callback) { callback.OnPrepareResource(); });
}

void BaseMusicPlayer::OnResourceReady(const ChoosenSongItem& choosenSongItem, const LyricsModel& lyricsModel) {
    Notify([&](BaseMusicPlayerCallback& callback) { callback.OnResourceReady(choosenSongItem, lyricsModel); });
}

void BaseMusicPlayer::OnDownloadError(const ChoosenSongItem& choosenSongItem) {
    Notify([&](BaseMusicPlayerCallback& callback) { callback.OnDownloadError(choosenSongItem); });
}

// The item is taken by value because `song` refers into it across the suspensions; a reference
// parameter could dangle by then. Audio, if wanted, is fetched before the lyrics, and a failed
// download throws, which skips the remaining steps.
Task<LyricsModel> BaseMusicPlayer::PrepareFiles(ChoosenSongItem item, bool withAudio, std::int64_t minimumWaitMs) {
    const auto started = GetTimeStamp();
    const auto& song = item.song;
    if (withAudio) {
        const auto audio = co_await NetworkManager::Instance().DownloadAsync(song.url, song.GetAudioPath());
        if (!audio.IsSuccess()) {
            throw BaseException("the accompaniment could not be downloaded: " + audio.Error()->Message());
        }
    }
    const auto lyricsPath = song.GetLyricsPath();
    const auto lyrics = co_await NetworkManager::Instance().DownloadAsync(song.GetLyricsUrl(), lyricsPath);
    if (!lyrics.IsSuccess()) {
        throw BaseException("the lyrics could not be downloaded: " + lyrics.Error()->Message());
    }
    // Parsing runs as a separate task and works on its own copies of type, path and duration.
    auto model =
        co_await ThreadUtils::StartNewTask([type = song.GetLyricsType(), path = lyricsPath, duration = song.duration] {
            return LyricsParser::Parse(type, path, duration);
        });
    // Readiness never comes sooner than the floor, so the stage's loading state is seen.
    const auto remaining = ReadyFloorMs - (GetTimeStamp() - started);
    // A remainder of minimumWaitMs or less is not waited out. With 200, files ready after 1000 ms
    // leave 500 and are held back that long; ready after 1350 ms, they leave 150 and go on at
    // once.
    if (remaining > minimumWaitMs) {
        co_await Delay(static_cast<double>(remaining) / 1000.0);
    }
    co_return model;
}

Task<> BaseMusicPlayer::PrepareSong(ChoosenSongItem item, bool singer) {
    std::optional<LyricsModel> model;
    std::string failure;
    try {
        model = co_await PrepareFiles(item, singer, singer ? SingerMinimumWaitMs : ListenerMinimumWaitMs);
    } catch (...) {
        // Download and parse errors both end up here. `model` stays empty, and that is what the
        // code below tests.
        failure = MessageOf(std::current_exception());
    }
    if (!model) {
        // A failed download shows the stage's retry instead of a song that never starts.
        Log::Warning("Prepare{}() called error: {}", singer ? 1 : 2, failure);
        OnDownloadError(item);
        co_return;
    }
    // The room may have moved to another song while the files were loading; the result is then
    // dropped without a callback.
    if (!mSongManager.IsCurrentSong(item)) {
        co_return;
    }
    // The callbacks get the lyrics before playback or display starts, so they have the lines
    // before the first position that needs them.
    OnResourceReady(item, *model);
    if (singer) {
        Open(std::move(item));
    } else {
        OnMusicPlayingByListener();
        PlayByListener(std::move(item));
    }
}

// Shows the toast to a broadcaster who is singing with recording off. Without a current toast
// delegate nothing is shown.
void BaseMusicPlayer::WarnIfMicrophoneOff(int role, bool recordEnable, bool singing) {
    if (role != Broadcaster || recordEnable || !singing) {
        return;
    }
    if (const auto toasts = ToastDelegate::Current()) {
        toasts->ShowToast("麦克风是禁用状态，请打开麦克风唱歌", ToastDelegate::ShortDuration);
    }
}

void BaseMusicPlayer::StartSinging() {
    mSongManager.SetAudioEffect(mSongManager.SelectAudioEffect);
    // The scene is held weakly; lock() keeps it alive for this call, and the step is skipped when
    // it is gone or no account is present.
    if (const auto scene = mScene.lock(); scene && OwnId()) {
        scene->MicphoneStateAct.Call(*OwnId(), 1);
    }
}

std::optional<int> BaseMusicPlayer::OwnId() {
    const auto account = AccountManager::Instance().GetAccount();
    if (!account) {
        return std::nullopt;
    }
    return account->Id;
}

// False for any id while there is no account.
bool BaseMusicPlayer::IsOwn(int userId) const {
    const auto own = OwnId();
    return own && *own == userId;
}

std::int64_t BaseMusicPlayer::PlayerPosition() const {
    return mPlayer != nullptr ? mPlayer->Position() : 0;
}

std::int64_t BaseMusicPlayer::PlayerDuration() const {
    return mPlayer != nullptr ? mPlayer->Duration() : 0;
}

void BaseMusicPlayer::ApplyRole(int role, bool recordEnable, bool publishPlayer) {
    // Stored even when there is no engine, because Open checks the role on its own.
    mRole = role;
    auto* engine = mRtcManager.RtcEngine();
    if (engine == nullptr) {
        return;
    }
    Platform::ChannelMediaOptions options{.mediaPlayerId = mPlayer != nullptr ? mPlayer->Id() : 0};
    if (role == Broadcaster) {
        options.publishMicrophone = recordEnable;
        options.publishMediaPlayer = publishPlayer;
        options.clientRole = Platform::ClientRole::Broadcaster;
    } else {
        // An audience member publishes nothing, whatever recordEnable and publishPlayer say.
        options.publishMicrophone = false;
        options.publishMediaPlayer = false;
        options.clientRole = Platform::ClientRole::Audience;
    }
    // Both branches have filled clientRole, so it can be dereferenced. The engine gets the role on
    // its own first, then again with the publishing options.
    engine->SetClientRole(*options.clientRole);
    engine->UpdateChannelMediaOptions(options);
}

}  // namespace Ulvane
