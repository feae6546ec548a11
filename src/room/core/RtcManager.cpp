/*
 * Runs the room's voice channel: joins it with a fetched token, chooses what this device
 * publishes, carries stream commands and records the microphone. In an ordinary room the
 * constructor sets up an engine this manager owns, and Init connects its events and the command
 * router before JoinChannel is called. In a live room _engine stays null until SetMediaPlayer
 * hands one over, while role, callback and command calls go to the current live engine. Destroy
 * sets _engine to null for good, which is why methods test it before use and coroutines test it
 * again after an await.
 */
#include "room/core/RtcManager.h"

#include "room/core/ILiveEngine.h"

#include "foundation/BaseException.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/FileManager.h"
#include "foundation/NetworkManager.h"
#include "platform/base/Log.h"
#include "platform/channel/ChannelEngine.h"
#include "platform/media/AudioRecorder.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MicrophonePath.h"
#include "platform/media/SdlAudioDevice.h"
#include "platform/media/VoiceEffect.h"
#include "room/api/RoomCreateTokenRequest.h"
#include "room/core/RoomInfoManager.h"

#include <filesystem>
#include <system_error>

namespace Ulvane {

namespace ChannelError = Platform::ChannelError;
using Platform::ClientRole;
using Platform::Log;

namespace {

constexpr int LiveRoomType = 4;
constexpr int PrivateRoomType = 3;
constexpr int Broadcaster = 1;

AppEnvironment Environment() {
    return BuildConfigManager::Instance().GetBuildConfigs().Environment;
}

Platform::VoicePreset PresetOf(int index) {
    using Platform::VoicePreset;
    switch (index) {
        case 0:
            return VoicePreset::Off;
        case 1:
            return VoicePreset::Ktv;
        case 2:
            return VoicePreset::VocalConcert;
        case 3:
            return VoicePreset::Studio;
        case 4:
            return VoicePreset::Phonograph;
        case 5:
            return VoicePreset::Spacial;
        case 6:
            return VoicePreset::Ethereal;
        case 7:
            return VoicePreset::Popular;
        // Index 8 and whatever else lies outside 0 to 7, negative values included, ends here, so
        // SetAudioEffectPreset refuses no index.
        default:
            return VoicePreset::RhythmAndBlues;
    }
}

std::function<std::unique_ptr<Platform::AudioDevice>()>& AudioDeviceMaker() {
    // One maker for the whole process, empty at first; an empty one makes the constructor use the
    // SDL device.
    static std::function<std::unique_ptr<Platform::AudioDevice>()> maker;
    return maker;
}

}  // namespace

// Acts on managers built afterwards, since the maker is asked in the constructor. It is not asked
// when an engine is passed in or the room is live.
void RtcManager::SetAudioDeviceMaker(std::function<std::unique_ptr<Platform::AudioDevice>()> maker) {
    AudioDeviceMaker() = std::move(maker);
}

// _self is a shared pointer whose deleter does nothing. It owns no memory and exists so that the
// engine and the command router can hold weak pointers to this object, whoever owns it.
RtcManager::RtcManager(RoomInfoManager& roomInfoManager, RtcSettings settings,
                       std::unique_ptr<Platform::IChannelEngine> engine, TokenSource tokens)
    : _roomInfoManager(roomInfoManager),
      _settings(std::move(settings)),
      _tokens(std::move(tokens)),
      _self(this, [](RtcManager*) {}) {
    if (!_tokens.channel) {
        _tokens.channel = &RtcManager::GetToken;
    }
    if (!_tokens.chorus) {
        _tokens.chorus = &RtcManager::GetChorusToken;
    }
    // The token sources are already filled in here, but no engine is made, and one passed in for a
    // live room is dropped.
    if (_roomInfoManager.RoomType() == LiveRoomType) {
        return;
    }
    if (!engine) {
        auto device = AudioDeviceMaker() ? AudioDeviceMaker()() : std::make_unique<Platform::SdlAudioDevice>();
        engine = std::make_unique<Platform::ChannelEngine>(std::move(device));
    }
    _ownedEngine = std::move(engine);
    _engine = _ownedEngine.get();
}

RtcManager::~RtcManager() {
    // Destroy does nothing the second time, so an earlier explicit call is fine. _self is released
    // after it, and the weak pointers handed out in Init then expire.
    Destroy();
    _self.reset();
}

void RtcManager::Init() {
    if (_roomInfoManager.RoomType() == LiveRoomType || _initialised || _destroyed || !_engine) {
        return;
    }
    // Set before the attempt, so a second Init does not repeat the set-up even when this one
    // fails; the failure is logged and the rest of Init still runs.
    _initialised = true;
    if (const int result = _engine->Initialise(_settings.ChannelSettingsOf(Environment())); result != 0) {
        Log::Error("RtcManager: the channel engine could not be set up: {}", result);
    }
    _commands = std::make_unique<RTCStreamCommandManager>();
    _commands->SetSender(std::weak_ptr<RTCStreamSender>(_self));
    _engine->SetEventHandler(std::weak_ptr<Platform::IChannelEventHandler>(_self));
    // The engine hands its queued events over only when asked; once a frame keeps them in step
    // with what the room draws.
    _lifetime.Keep(Timer::Every(_settings.FramePeriodSeconds, [this] {
        if (_engine != nullptr) {
            _engine->Update();
        }
    }));
}

Task<> RtcManager::JoinChannel(std::string channel, bool owner, int uid) {
    // Join runs as a task of the manager's lifetime, and the completion carries its end back to
    // the caller. Without the catch below, an exception would stay in the started task and the
    // caller's await would not learn of it.
    Completion<bool> joined;
    _lifetime.Start([this, joined, channel = std::move(channel), owner, uid]() mutable -> Task<> {
        try {
            co_await Join(std::move(channel), owner, uid);
            joined.SetValue(true);
        } catch (...) {
            joined.SetException(std::current_exception());
        }
    });
    co_await joined.GetFuture();
}

Task<> RtcManager::Join(std::string channel, bool owner, int uid) {
    // Kept for later: JoinChannelEx and RenewToken ask for their tokens with this name, so the
    // main join has to come first.
    _channel = channel;
    if (_engine == nullptr || _destroyed) {
        throw BaseException("JoinChannel() called error code = " + std::to_string(ChannelError::NotInitialised));
    }
    _engine->EnableAudioVolumeIndication(400, 10, true);
    auto token = co_await _tokens.channel(channel);
    // SetMediaPlayer can take the engine away while the token is on its way, so the earlier test
    // no longer counts.
    if (_engine == nullptr) {
        throw BaseException("JoinChannel() called error code = " + std::to_string(ChannelError::NotInitialised));
    }
    // In a private room whoever joins may speak: a guest (owner false) becomes Broadcaster in a
    // type 3 room but Audience in a type 2 room.
    const bool broadcaster = owner || _roomInfoManager.RoomType() == PrivateRoomType;
    const auto role = broadcaster ? ClientRole::Broadcaster : ClientRole::Audience;
    _engine->SetClientRole(role);
    const int result =
        _engine->JoinChannel(std::move(token), channel, static_cast<std::uint32_t>(uid), {.clientRole = role});
    if (result != 0) {
        const auto text = "JoinChannel() called error code = " + std::to_string(result);
        Log::Error("{}", text);
        throw BaseException(text);
    }
    // Made after the join succeeded; until then PublishOptions names player id 0.
    _mediaPlayer = _engine->CreateMediaPlayer();
}

// The player's sound is left out while the music goes out over its own connection: player true
// with _musicOnMusicConnection set gives publishMediaPlayer false. clientRole stays unset, so a
// caller that wants to change the role fills it in.
Platform::ChannelMediaOptions RtcManager::PublishOptions(bool microphone, bool player) const {
    return {.publishMicrophone = microphone,
            .publishMediaPlayer = player && !_musicOnMusicConnection,
            .mediaPlayerId = _mediaPlayer != nullptr ? _mediaPlayer->Id() : 0};
}

void RtcManager::SwitchRole(int role, bool recordEnable) {
    // The live room's engine chooses the audience latency with the role.
    if (_roomInfoManager.RoomType() == LiveRoomType) {
        if (auto* live = ILiveEngine::Current()) {
            live->SwitchRole(role, recordEnable);
        }
        return;
    }
    if (_engine == nullptr) {
        return;
    }
    const bool broadcaster = role == Broadcaster;
    // Role 1 with recordEnable false publishes the player but not the microphone; another role
    // publishes neither, whatever recordEnable says.
    auto options = PublishOptions(broadcaster && recordEnable, broadcaster);
    options.clientRole = broadcaster ? ClientRole::Broadcaster : ClientRole::Audience;
    _engine->SetClientRole(*options.clientRole);
    _engine->UpdateChannelMediaOptions(options);
}

void RtcManager::UpdateRecordEnable(bool enable) {
    if (_engine != nullptr) {
        // Both sources follow the one flag, so false silences the player as well as the
        // microphone, unlike SwitchRole with recordEnable false. The role is not touched.
        _engine->UpdateChannelMediaOptions(PublishOptions(enable, enable));
    }
}

Task<RtcConnection> RtcManager::JoinChannelEx(Platform::ChannelMediaOptions options) {
    Completion<RtcConnection> joined;
    _lifetime.Start([this, joined, options]() mutable -> Task<> {
        try {
            // The grant brings a user id of its own, and the pair of channel name and that id
            // identifies the second connection. The caller keeps the returned value, as
            // LeaveChannelEx needs it to leave again.
            const auto grant = co_await _tokens.chorus(_channel);
            const RtcConnection connection{.channelId = _channel,
                                           .localUid = static_cast<std::uint32_t>(grant.user_id)};
            // A missing engine is turned into an error code, so it takes the same path as a
            // refused join: logged, thrown and passed to the caller through the completion.
            const int result = _engine != nullptr ? _engine->JoinChannelEx(grant.token, connection, options)
                                                  : ChannelError::NotInitialised;
            if (result != 0) {
                const auto text = "JoinChannelEx() called error code = " + std::to_string(result);
                Log::Error("{}", text);
                throw BaseException(text);
            }
            joined.SetValue(connection);
        } catch (...) {
            joined.SetException(std::current_exception());
        }
    });
    co_return co_await joined.GetFuture();
}

int RtcManager::LeaveChannelEx(const RtcConnection& connection) {
    return _engine != nullptr ? _engine->LeaveChannelEx(connection) : ChannelError::NotInitialised;
}

int RtcManager::MuteRemoteAudioStream(std::uint32_t uid, bool mute) {
    return _engine != nullptr ? _engine->MuteRemoteAudioStream(uid, mute) : ChannelError::NotInitialised;
}

int RtcManager::MuteAllRemoteAudioStreams(bool mute) {
    return _engine != nullptr ? _engine->MuteAllRemoteAudioStreams(mute) : ChannelError::NotInitialised;
}

int RtcManager::AdjustRecordingSignalVolume(int volume) {
    if (_engine == nullptr) {
        return ChannelError::NotInitialised;
    }
    _engine->Microphone().SetVolume(volume);
    return ChannelError::Ok;
}

void RtcManager::EnableInEarMonitoring(bool enabled, int /*includeAudioFilters*/) {
    // The monitor always hears the voice after its preset, as the singer expects.
    if (_engine != nullptr) {
        _engine->Microphone().SetMonitoring(enabled);
    }
}

int RtcManager::SetAudioEffectPreset(int index) {
    if (_engine == nullptr) {
        return ChannelError::NotInitialised;
    }
    _engine->Microphone().SetPreset(PresetOf(index));
    return ChannelError::Ok;
}

int RtcManager::GetStreamId() {
    // The stream is made on first use and its id reused; 0 means none yet. A failed creation
    // leaves 0, so the next call tries again.
    if (_streamId != 0 || _engine == nullptr) {
        return _streamId;
    }
    int id = 0;
    if (_engine->CreateDataStream(&id, true, true) == ChannelError::Ok) {
        _streamId = id;
    }
    return _streamId;
}

bool RtcManager::SendStreamMessage(std::string_view payload) {
    const int stream = GetStreamId();
    const int result = stream == 0 || _engine == nullptr
                           ? ChannelError::NotJoined
                           : _engine->SendStreamMessage(
                                 stream, {reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()});
    if (result < 0) {
        Log::Warning("SendStreamCommand called returned: ret = {}", result);
        return false;
    }
    return true;
}

void RtcManager::SetCallback(std::weak_ptr<Callback> callback) {
    if (_roomInfoManager.RoomType() == LiveRoomType) {
        if (auto* live = ILiveEngine::Current()) {
            // Copied here and moved below; the other way round, the live engine would receive an
            // empty pointer.
            live->SetCallback(callback);
        }
    }
    _callback = std::move(callback);
}

void RtcManager::RegisterCommand(std::string_view name, const std::shared_ptr<RTCStreamCommand>& command) {
    // The live room's engine receives the stream, so its router holds the handlers.
    if (_roomInfoManager.RoomType() == LiveRoomType) {
        if (auto* live = ILiveEngine::Current()) {
            live->RegisterUserCommand(name, command);
        }
        return;
    }
    // The router exists from Init on, or from the first hand-over in SetMediaPlayer. A command
    // registered earlier is dropped without a message, so register after that.
    if (_commands) {
        _commands->RegisterCommand(name, command);
    }
}

void RtcManager::UnRegisterCommand(std::string_view name, const RTCStreamCommand* command) {
    if (_roomInfoManager.RoomType() == LiveRoomType) {
        if (auto* live = ILiveEngine::Current()) {
            live->UnRegisterUserCommand(name, command);
        }
        return;
    }
    if (_commands) {
        _commands->UnregisterCommand(name, command);
    }
}

void RtcManager::SetMediaPlayer(Platform::IChannelEngine* rtcengine, Platform::MediaPlayer* mediaplayer) {
    // A hand-over that comes after Destroy must not put a pointer back that nobody would clear
    // again.
    if (_destroyed) {
        return;
    }
    // Both pointers are borrowed: _ownedEngine is left alone, and Destroy uses it to tell whether
    // the engine is its own to shut down.
    _engine = rtcengine;
    _mediaPlayer = mediaplayer;
    // Sending goes through this manager once the engine is handed over.
    if (_engine != nullptr && !_commands) {
        _commands = std::make_unique<RTCStreamCommandManager>();
        _commands->SetSender(std::weak_ptr<RTCStreamSender>(_self));
    }
    if (_engine == nullptr) {
        // The id belonged to the engine just withdrawn; clearing it makes GetStreamId create a new
        // stream on the next one.
        _streamId = 0;
    }
}

std::string RtcManager::TempRecordPath() {
    return FileManager::GetPath(Dir::Tmp, TempRecordName);
}

int RtcManager::StartAudioRecord() {
    if (_engine == nullptr) {
        return ChannelError::NotInitialised;
    }
    // Recordings share one temporary path, so a running one is closed before the new recorder
    // opens the file.
    StopAudioRecord();
    _recorder = std::make_unique<Platform::AudioRecorder>();
    const int result = _recorder->Start(TempRecordPath());
    if (result == 0) {
        // Attached once the recorder has started, so the microphone does not feed one whose start
        // failed.
        _engine->Microphone().AttachRecorder(_recorder.get());
    } else {
        _recorder.reset();
    }
    return result;
}

int RtcManager::StopAudioRecord() {
    if (!_recorder) {
        return ChannelError::Ok;
    }
    if (_engine != nullptr) {
        // The microphone holds a bare pointer to the recorder, so it has to let go before the
        // recorder is stopped and freed.
        _engine->Microphone().DetachRecorder();
    }
    const int result = _recorder->Stop();
    _recorder.reset();
    return result;
}

void RtcManager::ClearTempAudioRecord() {
    std::error_code error;
    // With an error code given, remove does not throw on a file system error, and a file that is
    // already gone is no error at all.
    std::filesystem::remove(TempRecordPath(), error);
}

// Copies what the temporary file holds at this moment and does not end a running recording, so
// call StopAudioRecord first. The temporary file stays until ClearTempAudioRecord or the next
// recording.
bool RtcManager::GenerateAudioRecord() {
    const auto& configured = _roomInfoManager.KGRecordFilePath();
    const std::filesystem::path target =
        FileManager::GetPath(configured.empty() ? std::string_view(TempRecordName) : std::string_view(configured));
    std::error_code error;
    // The record's path may name a folder nobody made yet ("record/tempaudio.aac").
    std::filesystem::create_directories(target.parent_path(), error);
    if (!error) {
        std::filesystem::copy_file(TempRecordPath(), target, std::filesystem::copy_options::overwrite_existing, error);
    }
    if (error) {
        Log::Error("GenerateAudioRecord: the recording could not be copied to {}: {}", target.string(),
                   error.message());
        return false;
    }
    return true;
}

Task<std::string> RtcManager::GetToken(std::string channel) {
    auto answer = co_await NetworkManager::Instance().SendAsync<RoomCreateTokenResponse>(
        RoomCreateTokenRequest(std::move(channel)));
    // Value() throws when the request failed. During a join that reaches the caller of
    // JoinChannel; during a renewal RenewToken catches it.
    co_return std::move(answer).Value().Data.token;
}

Task<TokenChorusResponse> RtcManager::GetChorusToken(std::string channel) {
    auto answer =
        co_await NetworkManager::Instance().SendAsync<TokenChorusResponse>(TokenChorusRequest(std::move(channel)));
    co_return std::move(answer).Value().Data;
}

void RtcManager::TokenPrivilegeWillExpire(const std::string& /*token*/) {
    if (!_destroyed) {
        _lifetime.Start(RenewToken());
    }
}

Task<> RtcManager::RenewToken() {
    // Nobody awaits a renewal, so a failure ends in the log and the channel keeps its present
    // token.
    try {
        auto token = co_await _tokens.channel(_channel);
        // Resumed on the main thread, where the engine is called.
        if (_engine != nullptr) {
            _engine->RenewToken(std::move(token));
        }
    } catch (...) {
        Log::Warning("RtcManager: the channel token could not be renewed: {}", MessageOf(std::current_exception()));
    }
}

void RtcManager::OnAudioRoutingChanged(int routing) {
    // Routes 0, 2, 5 and 10 set the flag and the others clear it, so it follows the latest change.
    _isEarphone = routing == 0 || routing == 2 || routing == 5 || routing == 10;
}

void RtcManager::Destroy() {
    if (_destroyed) {
        return;
    }
    // The order matters. The flag comes first, so no renewal or hand-over starts from here on;
    // clearing the lifetime then ends the frame timer and the tasks; the recorder is stopped while
    // _engine is still set, because it has to be detached from that engine's microphone.
    _destroyed = true;
    _lifetime.Clear();
    StopAudioRecord();
    // A handed-over engine (the live room's) is its owner's to release, once.
    if (_engine != nullptr && _ownedEngine) {
        if (_mediaPlayer != nullptr) {
            _engine->DestroyMediaPlayer(_mediaPlayer);
        }
        // Taken off before leaving, so events of the leave itself no longer reach this manager.
        _engine->SetEventHandler({});
        _engine->LeaveChannel();
    }
    _mediaPlayer = nullptr;
    _engine = nullptr;
    _ownedEngine.reset();
}

void RtcManager::OnStreamMessage(const RtcConnection& connection, std::uint32_t remoteUid, int streamId,
                                 std::span<const std::uint8_t> data, std::uint64_t sentTs) {
    // The bytes are passed on as a view into the engine's buffer, not copied here. Without a
    // router the message is dropped.
    if (_commands) {
        _commands->ProcessStreamMessage(connection, remoteUid, streamId,
                                        {reinterpret_cast<const char*>(data.data()), data.size()}, sentTs);
    }
}

void RtcManager::OnTokenPrivilegeWillExpire(const RtcConnection& /*connection*/, const std::string& token) {
    TokenPrivilegeWillExpire(token);
}

void RtcManager::OnJoinChannelSuccess(const RtcConnection& connection, int /*elapsedMs*/) {
    // The callback is held weakly: a receiver that is gone is skipped, and the locked pointer
    // keeps a present one alive during the call.
    if (const auto callback = _callback.lock()) {
        callback->JoinChannelSuccess(connection);
    }
}

void RtcManager::OnAudioVolumeIndication(const std::vector<Platform::AudioVolumeInfo>& speakers, int totalVolume) {
    if (const auto callback = _volumeCallback.lock()) {
        callback->OnAudioVolume(speakers, totalVolume);
    }
}

}  // namespace Ulvane
