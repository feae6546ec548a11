/*
 * Runs the video channel of a live room: it owns the channel engine, joins and leaves, feeds
 * frames to the picture and passes gifts on to the main screen. `SetUp` prepares events, commands
 * and the frame timer, then builds the main screen, whose callback reports the room. Audience
 * members join from that callback; an owner first gets a settings screen with a camera preview and
 * joins through `OpenLivebroadcastMainView`, which builds a second main screen. Join tasks and the
 * timer belong to `_lifetime`. `Leave` ends everything once, and the destructor calls it too.
 */
#include "live/LivebroadcastVideoManager.h"

#include "live/Livebroadcast.h"
#include "live/LivebroadcastBeautyManager.h"

#include "foundation/AccountManager.h"
#include "foundation/BaseException.h"
#include "foundation/BuildConfigManager.h"
#include "host/RoomSwitch.h"
#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "platform/channel/ChannelEngine.h"
#include "platform/engine/Camera.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/SdlAudioDevice.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RoomScene.h"
#include "stage3d/SendGiftData.h"
#include "stage3d/overlay/LivebroadcastBubbleView.h"
#include "stage3d/stage/RoomObject3D.h"
#include "ui/Toast.h"
#include "ui/Window.h"

namespace Ulvane {
namespace {

using Platform::ChannelMediaOptions;
using Platform::ClientRole;
using Platform::Log;

constexpr int Broadcaster = 1;

// Any number other than 1 counts as audience, so an unknown role cannot publish.
ClientRole RoleOf(int role) {
    return role == Broadcaster ? ClientRole::Broadcaster : ClientRole::Audience;
}

// A static inside the function is built on first use, so a maker can be installed whatever the
// order in which other statics are set up.
std::function<std::unique_ptr<Platform::IChannelEngine>()>& EngineMaker() {
    static std::function<std::unique_ptr<Platform::IChannelEngine>()> maker;
    return maker;
}

std::function<LivebroadcastVideoManager::Screens()>& ScreensMaker() {
    static std::function<LivebroadcastVideoManager::Screens()> maker;
    return maker;
}

}  // namespace

// Read by the constructor, so it must be installed before the manager is made; an existing manager
// keeps the screens it has.
void LivebroadcastVideoManager::SetScreensMaker(std::function<Screens()> maker) {
    ScreensMaker() = std::move(maker);
}

void LivebroadcastVideoManager::SetEngineMaker(std::function<std::unique_ptr<Platform::IChannelEngine>()> maker) {
    EngineMaker() = std::move(maker);
}

// Turns engine events into calls on the manager, whose private members it reaches as a nested
// class. It holds a plain reference, which is why `Leave` takes the handler off the engine before
// the manager goes.
class LivebroadcastVideoManager::UserEventHandler final : public Platform::IChannelEventHandler {
public:
    explicit UserEventHandler(LivebroadcastVideoManager& videoSample) : _videoSample(videoSample) {}

    void OnJoinChannelSuccess(const Platform::ChannelConnection& connection, int elapsed) override {
        Log::Info("***Rtc: OnJoinChannelSuccess {}", elapsed);
        if (auto callback = _videoSample._callback.lock()) {
            callback->JoinChannelSuccess(connection);
        }
    }
    void OnRejoinChannelSuccess(const Platform::ChannelConnection& connection, int elapsed) override {
        Log::Info("***OnRejoinChannelSuccess {}", elapsed);
        // A reconnection is reported to the listener as an ordinary join.
        if (auto callback = _videoSample._callback.lock()) {
            callback->JoinChannelSuccess(connection);
        }
    }
    void OnLeaveChannel(const Platform::ChannelConnection& /*connection*/) override { Log::Info("***OnLeaveChannel"); }
    void OnUserJoined(const Platform::ChannelConnection& connection, std::uint32_t uid) override {
        Log::Info("***OnUserJoined uid: ${} elapsed: ${} {}", uid, 0, connection.channelId);
        // There is one picture, the owner's, so other people who join get no view.
        if (static_cast<int>(uid) == _videoSample._roomOwnerId) {
            _videoSample.MakeVideoView(uid, connection.channelId);
        }
    }
    void OnUserOffline(const Platform::ChannelConnection& /*connection*/, std::uint32_t uid,
                       Platform::UserOfflineReason reason) override {
        Log::Info("***OnUserOffLine uid: ${}, reason: ${}", uid, static_cast<int>(reason));
        // Others may drop out without effect here; only the owner's going takes the picture away.
        if (static_cast<int>(uid) != _videoSample._roomOwnerId) {
            return;
        }
        Toast::Show("房主离开一会 请稍等！");
        // The picture comes back when the owner rejoins, since `OnUserJoined` calls
        // `MakeVideoView`, which enables the view again.
        _videoSample._localView.SetEnable(false);
        if (auto scene = _videoSample._options.scene.lock()) {
            scene->VipGuestAct.Call(0);
        }
    }
    void OnStreamMessage(const Platform::ChannelConnection& connection, std::uint32_t remoteUid, int streamId,
                         std::span<const std::uint8_t> data, std::uint64_t sentTs) override {
        if (_videoSample._commands) {
            // The bytes are passed as characters together with their length, so a zero byte inside
            // a message does not cut it short.
            _videoSample._commands->ProcessStreamMessage(
                connection, remoteUid, streamId, {reinterpret_cast<const char*>(data.data()), data.size()}, sentTs);
        }
    }
    void OnTokenPrivilegeWillExpire(const Platform::ChannelConnection& /*connection*/,
                                    const std::string& token) override {
        _videoSample.TokenPrivilegeWillExpire(token);
    }
    void OnAudioVolumeIndication(const std::vector<Platform::AudioVolumeInfo>& speakers, int totalVolume) override {
        if (auto callback = _videoSample._volumeCallback.lock()) {
            callback->OnAudioVolume(speakers, totalVolume);
        }
    }

private:
    LivebroadcastVideoManager& _videoSample;
};

// Takes each dependency from the options first, then from an installed maker, and for the engine
// last of all from the built-in one. The engine is only created here; `SetUp` initialises it.
LivebroadcastVideoManager::LivebroadcastVideoManager(Options options) : _options(std::move(options)) {
    // The newest manager becomes the current one, which is why the destructor checks before
    // clearing these pointers.
    _instance = this;
    ILiveEngine::SetCurrent(this);
    if (!_options.token) {
        _options.token = &RtcManager::GetToken;
    }
    if (!_options.accountId) {
        _options.accountId = [] {
            const auto account = AccountManager::Instance().GetAccount();
            return account ? static_cast<std::uint32_t>(account->Id) : 0u;
        };
    }
    // The main screen stands for the whole set: if it is missing, all the screens are replaced by
    // the maker's.
    if (!_options.screens.mainScreen && ScreensMaker()) {
        _options.screens = ScreensMaker()();
    }
    _engine = std::move(_options.engine);
    if (!_engine && EngineMaker()) {
        _engine = EngineMaker()();
    }
    if (!_engine) {
        _engine = std::make_unique<Platform::ChannelEngine>(std::make_unique<Platform::SdlAudioDevice>());
    }
    // These ratios are only logged; `CanvasMatch` works out its own from the size it is given.
    const double defined = static_cast<double>(VideoWidth) / VideoHeigh;
    const auto& screen = Window::Screen();
    const double device = screen.pixelHeight > 0 ? screen.pixelWidth / screen.pixelHeight : defined;
    Log::Info("定义比值：{} 设备比值：{}", defined, device);
    Log::Info("矫正比值 {}", device < defined ? defined / device : 0.0);
}

LivebroadcastVideoManager::~LivebroadcastVideoManager() {
    // Does nothing if `Leave` was already called.
    Leave();
    // A newer manager may have taken the place meanwhile; its registration must stay.
    if (_instance == this) {
        _instance = nullptr;
    }
    if (ILiveEngine::Current() == this) {
        ILiveEngine::SetCurrent(nullptr);
    }
}

// Returns 1 for a screen narrower in proportion than the canvas, otherwise 0. The 580 × 1280
// canvas has a ratio of about 0.453: a 1080 × 2400 screen has 0.45 and gives 1, a 1080 × 1920
// screen has 0.5625 and gives 0. A height of 0 or less counts as the canvas ratio and gives 0.
int LivebroadcastVideoManager::CanvasMatch(int screenWidth, int screenHeight) {
    const double defined = static_cast<double>(VideoWidth) / VideoHeigh;
    const double device = screenHeight > 0 ? static_cast<double>(screenWidth) / screenHeight : defined;
    return device < defined ? 1 : 0;
}

// The manager from the options wins over the shared instance. Either may be null, so callers check
// the result.
LivebroadcastBeautyManager* LivebroadcastVideoManager::Beauty() const {
    return _options.beauty != nullptr ? _options.beauty : LivebroadcastBeautyManager::Instance();
}

void LivebroadcastVideoManager::SetUp() {
    // `_handler` marks a finished set-up, so a second call changes nothing. After `Leave` there is
    // no engine, and the manager cannot be set up again.
    if (!_engine || _handler) {
        return;
    }
    const auto environment = BuildConfigManager::Instance().GetBuildConfigs().Environment;
    if (const int result = _engine->Initialise(_options.settings.ChannelSettingsOf(environment)); result != 0) {
        Log::Error("live: the channel engine could not be set up: {}", result);
    }
    if (auto* beauty = Beauty()) {
        beauty->UpdateRtcEngin(_engine.get());
    }
    _commands = std::make_unique<RTCStreamCommandManager>();
    _handler = std::make_shared<UserEventHandler>(*this);
    _engine->SetEventHandler(_handler);
    // Each tick goes in order: the engine, the video view that reads from it, the picture that
    // shows the view's frame, then the scenery behind the picture.
    _lifetime.Keep(Timer::Every(_options.settings.FramePeriodSeconds, [this] {
        if (_engine) {
            _engine->Update();
        }
        // Checked again to cover a `Leave` reached from within `Update`, which resets `_engine`.
        if (_engine) {
            _localView.Update(*_engine);
        }
        // Ticks that bring no new video frame skip `Show`.
        if (_localView.Frame() != _shownFrame) {
            _shownFrame = _localView.Frame();
            _picture.Show(_shownFrame);
        }
        RestScenery(_picture.Covers());
    }));
    // Comes last, because the screen's callback may start a join at once, and by then the handler
    // and the commands must exist.
    CreateLivebroadcastView();
}

void LivebroadcastVideoManager::RestScenery(bool rest) {
    // Behind the opaque live picture the stage is never seen; drawing it every frame in software
    // costs more than all the rest of the screen. A 3D gift hides the picture and wakes it.
    auto* live = Livebroadcast::Instance();
    auto* scenery = live != nullptr ? live->GetRoomObject3D() : nullptr;
    auto* camera = scenery != nullptr ? scenery->StageCamera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    // `_sceneryRested` records that the camera was switched off here. A camera that someone else
    // disabled leaves the flag false, so the branch below does not switch it on against their
    // will.
    if (rest && camera->Enabled()) {
        camera->SetEnabled(false);
        _sceneryRested = true;
    } else if (!rest && _sceneryRested) {
        camera->SetEnabled(true);
        _sceneryRested = false;
    }
}

void LivebroadcastVideoManager::ClearWindow() {
    _settingScreen.reset();
}

void LivebroadcastVideoManager::CreateLivebroadcastView() {
    ClearWindow();
    if (!_options.screens.mainScreen) {
        Log::Warning("live: no main screen is installed");
        return;
    }
    // The callback fills in the room's owner, channel and `_isOwner`. The code after this call
    // reads `_isOwner`, so it relies on the callback having run while the screen was being made.
    auto screen = _options.screens.mainScreen([this](RoomInfoManager& roomInfo) {
        _roomOwnerId = roomInfo.OwnerId();
        _roomChannel = roomInfo.Channel();
        _isOwner = roomInfo.IsOwner();
        if (_isOwner) {
            StartHtEffect();
            CreateLivebroadcastSetting();
        } else {
            StartJoin(_options.accountId(), _roomChannel, false);
        }
    });
    _liveViewController = screen;
    HandOverPlayer();
    Log::Info("是否主播:{}", _isOwner);
    if (_isOwner) {
        // The owner's first main screen is kept but not shown, as the settings screen is in front.
        // Remembering it lets `ShownScreen` pass it over and `OpenLivebroadcastMainView` destroy
        // it.
        _firstMainScreen = screen;
    } else if (_options.screens.show) {
        _options.screens.show(screen);
    }
}

void LivebroadcastVideoManager::StartHtEffect() {
    // The extension is loaded before the effect that follows is enabled. Without an engine nothing
    // is loaded and the log shows -7.
    Log::Info("RtcEngine 加载美颜插件:{}", _engine ? _engine->LoadExtensionProvider("FaceBeautyExtension") : -7);
    if (auto* beauty = Beauty()) {
        beauty->EnableHtEffect();
    }
}

void LivebroadcastVideoManager::CreateLivebroadcastSetting() {
    ClearWindow();
    if (!_options.screens.settingScreen) {
        Log::Warning("live: no settings screen is installed");
        return;
    }
    // The empty channel name makes this a preview: `Join` then asks for no token, enters no
    // channel and shows the owner's own camera.
    _settingScreen = _options.screens.settingScreen([this] { StartJoin(0, "", true); });
    if (_options.screens.show) {
        _options.screens.show(_settingScreen);
    }
}

void LivebroadcastVideoManager::OpenLivebroadcastMainView() {
    // The preview ends before the real join, which turns the camera view on again for an owner.
    if (_engine) {
        _engine->StopPreview();
    }
    ClearWindow();
    // The first, unshown main screen goes before the second is built, never after: its managers
    // would otherwise shut the messaging service that the second one shares.
    if (auto first = std::exchange(_firstMainScreen, nullptr)) {
        // Drops the second reference too, so that nothing is sent to the destroyed screen while
        // the next one is being made.
        if (_liveViewController == first) {
            _liveViewController.reset();
        }
        first->DestroyWithChildren();
    }
    if (!_options.screens.mainScreen) {
        return;
    }
    // Unlike the first time, the owner joins straight from this callback, as broadcaster and with
    // the real channel name.
    auto screen = _options.screens.mainScreen([this](RoomInfoManager& roomInfo) {
        _roomOwnerId = roomInfo.OwnerId();
        _roomChannel = roomInfo.Channel();
        StartJoin(_options.accountId(), _roomChannel, roomInfo.IsOwner());
    });
    _liveViewController = screen;
    HandOverPlayer();
    if (_options.screens.show) {
        _options.screens.show(screen);
    }
}

// A join may end while the main screen is still being made; the player follows once it exists.
void LivebroadcastVideoManager::HandOverPlayer() {
    if (_liveViewController && _engine && _mediaPlayer != nullptr) {
        _liveViewController->SetMediaPlayer(_engine.get(), _mediaPlayer);
    }
}

void LivebroadcastVideoManager::StartJoin(std::uint32_t uid, std::string channelname, bool isower) {
    // Nobody awaits this task, so a failure has to end here in the log.
    _lifetime.Start([this, uid, channelname = std::move(channelname), isower]() mutable -> Task<> {
        try {
            co_await JoinLivebroadcast(uid, std::move(channelname), isower);
        } catch (...) {
            Log::Error("live: the join failed: {}", MessageOf(std::current_exception()));
        }
    });
}

// Runs `Join` as a task of `_lifetime` instead of the caller's, and brings its end or its
// exception back through `joined`. Whoever awaits this must be ready for the exception, as
// `StartJoin` is.
Task<> LivebroadcastVideoManager::JoinLivebroadcast(std::uint32_t uid, std::string channelname, bool isower) {
    Completion<bool> joined;
    _lifetime.Start([this, joined, uid, channelname = std::move(channelname), isower]() mutable -> Task<> {
        try {
            co_await Join(uid, std::move(channelname), isower);
            joined.SetValue(true);
        } catch (...) {
            joined.SetException(std::current_exception());
        }
    });
    co_await joined.GetFuture();
}

// Handles three cases. An empty name with `isower` shows the camera without a channel; a name with
// `isower` joins as broadcaster and shows the camera; a name without it joins as audience, whose
// picture comes later from `OnUserJoined`.
Task<> LivebroadcastVideoManager::Join(std::uint32_t uid, std::string channelname, bool isower) {
    Log::Info("加入直播:{} 通道:{} 房主:{}", uid, channelname, isower);
    if (!_engine) {
        co_return;
    }
    // Only the owner sends a picture, so only the owner switches video on here, ahead of the join.
    if (isower) {
        _engine->EnableVideo();
    }
    if (channelname.empty()) {
        co_await Delay(0.1);
    } else {
        // Token and name are stored only once the request has succeeded, so a failed one leaves
        // the earlier pair untouched. The name is needed again when the token is renewed.
        auto token = co_await _options.token(channelname);
        _token = std::move(token);
        _channelName = channelname;
    }
    // `Leave` may have released the engine during the wait above.
    if (!_engine) {
        co_return;
    }
    ChannelMediaOptions options{.autoSubscribeAudio = true,
                                .clientRole = isower ? ClientRole::Broadcaster : ClientRole::Audience,
                                .publishCameraTrack = isower,
                                .autoSubscribeVideo = true};
    // The dimension pair takes the canvas height as its width; the fixed portrait
    // orientation then sends a 580 × 1280 picture for the 580 × 1280 canvas.
    const Platform::VideoEncoderConfiguration config{
        .width = VideoHeigh,
        .height = VideoWidth,
        .frameRate = 15,
        .bitrate = 910,
        .minBitrate = 1,
        .orientationMode = Platform::OrientationMode::FixedPortrait,
        .degradationPreference = Platform::DegradationPreference::MaintainFramerate,
        .mirrorMode = Platform::VideoMirrorMode::Auto};
    _engine->SetVideoEncoderConfiguration(config);
    // The name is tested as well as the token, because `_token` may remain from an earlier join
    // and a preview must not enter that channel.
    if (!_token.empty() && !channelname.empty()) {
        const int result = _engine->JoinChannel(_token, _channelName, uid, options);
        if (result != 0) {
            Log::Info("***JoinChannel() called error code = {}", result);
        } else {
            Log::Info("***JoinChannel() called success");
            // Made before the `SwitchRole` below, so that `ApplyRole` can put the player's id into
            // the channel options.
            _mediaPlayer = _engine->CreateMediaPlayer();
            HandOverPlayer();
        }
        if (isower) {
            // User 0 means this device's camera.
            MakeVideoView(0, "");
        } else {
            SwitchRole(2, false);
        }
    } else if (isower) {
        MakeVideoView(0, "");
    }
}

void LivebroadcastVideoManager::SwitchRole(int role, bool recordEnable) {
    Log::Info("切换上下麦 {}", recordEnable);
    ApplyRole(role, recordEnable);
}

// Differs from `SwitchRole` in its log line alone.
void LivebroadcastVideoManager::KaraokeSwitchRole(int role, bool recordEnable) {
    Log::Info("*改变麦状态2:{}", recordEnable);
    ApplyRole(role, recordEnable);
}

// A broadcaster publishes the accompaniment, and the microphone when recording is on.
void LivebroadcastVideoManager::ApplyRole(int role, bool recordEnable) {
    if (!_engine) {
        return;
    }
    // Role 1 with recording publishes microphone and player, role 1 without it the player only,
    // and role 2 neither, even if `recordEnable` is true.
    const bool broadcaster = role == Broadcaster;
    const ChannelMediaOptions options{.publishMicrophone = broadcaster && recordEnable,
                                      .publishMediaPlayer = broadcaster,
                                      .mediaPlayerId = _mediaPlayer != nullptr ? _mediaPlayer->Id() : 0,
                                      .clientRole = RoleOf(role)};
    _engine->SetClientRole(RoleOf(role));
    _engine->UpdateChannelMediaOptions(options);
}

void LivebroadcastVideoManager::UpdateRecordEnable(bool enable) {
    if (_engine) {
        // Names the microphone alone; the current role is not looked at here.
        _engine->UpdateChannelMediaOptions({.publishMicrophone = enable});
    }
}

void LivebroadcastVideoManager::MakeVideoView(std::uint32_t uid, std::string channelId) {
    // The user id selects the source: 0 takes the local camera, while an id such as 42 takes that
    // user's remote stream in `channelId`.
    _localView.SetForUser(uid, std::move(channelId),
                          uid != 0 ? Platform::VideoSourceType::Remote : Platform::VideoSourceType::CameraPrimary);
    _localView.SetEnable(true);
}

// Switches the frame source and the picture together. The next timer tick then decides through
// `RestScenery` whether the stage must be drawn.
void LivebroadcastVideoManager::ShowLocalVideoView(bool isshow) {
    _localView.SetEnable(isshow);
    _localViewShown = isshow;
    _picture.SetVisible(isshow);
}

void LivebroadcastVideoManager::TokenPrivilegeWillExpire(const std::string& /*token*/) {
    // The expiring token is of no use for the renewal; a new one is requested by the stored
    // channel name. If that fails, the engine is left with the token it has.
    _lifetime.Start([this]() -> Task<> {
        std::string token;
        try {
            token = co_await _options.token(_channelName);
        } catch (const std::exception& error) {
            Log::Warning("live: the channel token was not renewed: {}", error.what());
            co_return;
        }
        // The engine may have been released while the token was on its way.
        if (_engine) {
            _engine->RenewToken(token);
        }
    });
}

void LivebroadcastVideoManager::SwitchKaraokeScene(int roomId) {
    RoomSwitch::Switch(roomId);
}

void LivebroadcastVideoManager::Leave() {
    if (_released) {
        return;
    }
    // Set before any of the steps below, so that a nested call returns at once.
    _released = true;
    // The frame timer and running joins go first, so that they do not touch the engine while it is
    // being taken down.
    _lifetime.Clear();
    // The main screen's channel manager forgets the engine first, so nothing reaches it after.
    if (_liveViewController) {
        _liveViewController->SetMediaPlayer(nullptr, nullptr);
    }
    // The player was made by the engine and must be given back while the engine still exists.
    if (_engine && _mediaPlayer != nullptr) {
        _engine->DestroyMediaPlayer(_mediaPlayer);
    }
    _mediaPlayer = nullptr;
    Log::Info("calling leave");
    if (!_engine) {
        return;
    }
    // The beauty manager was given a plain pointer to the engine in `SetUp`; it clears its effect
    // and lets go before the engine is destroyed.
    if (auto* beauty = Beauty()) {
        beauty->ClearHtEffect();
        beauty->UpdateRtcEngin(nullptr);
    }
    // Taken off before the channel is left, so that the events of leaving do not reach a manager
    // that may be in its destructor.
    _engine->SetEventHandler({});
    _engine->LeaveChannel();
    _engine->DisableVideo();
    _engine.reset();
    _localView.SetEnable(false);
}

void LivebroadcastVideoManager::RegisterUserCommand(std::string_view name,
                                                    const std::shared_ptr<RTCStreamCommand>& command) {
    // The command manager is made in `SetUp`; a command registered earlier is dropped.
    if (_commands) {
        _commands->RegisterCommand(name, command);
    }
}

void LivebroadcastVideoManager::UnRegisterUserCommand(std::string_view name, const RTCStreamCommand* command) {
    // `Leave` keeps `_commands`, so commands can still be unregistered after the channel is
    // closed.
    if (_commands) {
        _commands->UnregisterCommand(name, command);
    }
}

void LivebroadcastVideoManager::UpdateLivePlayerCount(int playercount) {
    // Goes to the main screen directly instead of through `ShownScreen`, so the owner's first,
    // unshown screen gets the count too.
    if (_liveViewController) {
        _liveViewController->UpdatePlayerCount(playercount);
    }
}

ILiveMainScreen* LivebroadcastVideoManager::ShownScreen() const {
    // The owner's first main screen never loads its layout: gifts of the preview reach nobody.
    if (!_liveViewController || _liveViewController == _firstMainScreen) {
        return nullptr;
    }
    return _liveViewController.get();
}

void LivebroadcastVideoManager::ShowComboGiftButton(std::shared_ptr<SendGiftData> sendGiftData, bool isshow) {
    if (auto* screen = ShownScreen()) {
        screen->ShowComboGift(std::move(sendGiftData), isshow);
    }
}

void LivebroadcastVideoManager::ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imganame,
                                              std::function<void(LivebroadcastBubbleView&)> completed) {
    // Once a screen takes the gift, calling `completed` is that screen's task, hence the return.
    if (auto* screen = ShownScreen()) {
        screen->ShowImageGift(std::move(sendGiftData), std::move(imganame), std::move(completed));
        return;
    }
    // The queue moves on only through `completed`, so a gift with no screen to show it ends now.
    try {
        // This bubble exists only to give `completed` its argument. It ends with this block, so
        // the callback must not keep a reference to it.
        LivebroadcastBubbleView bubble(std::move(sendGiftData), std::move(imganame), true);
        if (completed) {
            completed(bubble);
        }
    } catch (...) {
        Log::Warning("live: an image gift could not end: {}", MessageOf(std::current_exception()));
    }
}

std::vector<std::shared_ptr<LivebroadcastBubbleView>> LivebroadcastVideoManager::GetImageGiftViewList() {
    auto* screen = ShownScreen();
    // With no shown screen the list is empty, so callers can loop over it without a check.
    return screen != nullptr ? screen->GetImageGiftViews() : std::vector<std::shared_ptr<LivebroadcastBubbleView>>{};
}

void LivebroadcastVideoManager::RemoveImageGift(LivebroadcastBubbleView& v) {
    if (auto* screen = ShownScreen()) {
        screen->RemoveImageGiftView(v);
    }
}

void LivebroadcastVideoManager::OpenSendMessage(std::string userInfo) {
    // Without a main screen the request is dropped.
    if (_liveViewController) {
        _liveViewController->OpenSendMessage(std::move(userInfo));
    }
}

}  // namespace Ulvane
