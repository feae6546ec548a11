#pragma once
#include "live/ILiveMainScreen.h"
#include "live/LiveVideoPicture.h"

#include "foundation/Async.h"
#include "platform/base/Lifetime.h"
#include "platform/channel/IChannelEngine.h"
#include "platform/channel/IChannelEventHandler.h"
#include "platform/channel/VideoSurface.h"
#include "room/core/ILiveEngine.h"
#include "room/core/RTCStreamCommandManager.h"
#include "room/core/RtcManager.h"
#include "room/core/RtcSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Ulvane {
namespace Platform {
class Element;
}  // namespace Platform

class LivebroadcastBeautyManager;
class RoomInfoManager;
class RoomScene;

// The live room's real-time engine: one per live scene, made at its start and released at its
// end. The owner previews the camera with beauty effects on the settings screen and goes live
// from there; the audience joins at once with low latency and watches the owner's picture.
// It fetches channel tokens, joins, switches roles for guest seats and singing, binds the live
// picture (`LocalView`) to the local camera or to the owner, renews the token and releases
// everything once. The screens sit above this folder, so the application installs their makers.
// Main thread only.
class LivebroadcastVideoManager final : public ILiveEngine {
public:
    static constexpr int VideoWidth = 580;  // the canvas's reference resolution
    static constexpr int VideoHeigh = 1280;

    // The screens the manager builds. `mainScreen` calls `role` from inside its making, once its
    // managers exist; `settingScreen` calls `preview` at once. `show` puts a screen in the live
    // window (clearing the one before); the owner's first main screen is never shown.
    struct Screens {
        std::function<std::shared_ptr<ILiveMainScreen>(std::function<void(RoomInfoManager&)> role)> mainScreen;
        std::function<std::shared_ptr<void>(std::function<void()> preview)> settingScreen;
        std::function<void(std::shared_ptr<void> screen)> show;
    };
    struct Options {
        std::unique_ptr<Platform::IChannelEngine> engine;  // null: the real one on the sound card
        RtcSettings settings;
        // The back end's token for a channel; empty: `RtcManager::GetToken`.
        std::function<Task<std::string>(std::string channel)> token;
        // The own account id (0 without one); empty: the account manager's.
        std::function<std::uint32_t()> accountId;
        Screens screens;
        LivebroadcastBeautyManager* beauty = nullptr;  // null: `LivebroadcastBeautyManager::Instance()`
        // The live scene, for its `VipGuestAct` when the owner goes offline; held weakly.
        std::weak_ptr<RoomScene> scene;
    };

    explicit LivebroadcastVideoManager(Options options);
    ~LivebroadcastVideoManager() override;
    LivebroadcastVideoManager(const LivebroadcastVideoManager&) = delete;
    LivebroadcastVideoManager& operator=(const LivebroadcastVideoManager&) = delete;

    static LivebroadcastVideoManager* Instane() { return _instance; }
    // Makes the engine of every manager made afterwards without one (the host's files in place
    // of the sound card and camera, say); none: the sound card and the test picture.
    static void SetEngineMaker(std::function<std::unique_ptr<Platform::IChannelEngine>()> maker);
    // Makes the screens of every manager made afterwards without any (the application's).
    static void SetScreensMaker(std::function<Screens()> maker);

    // Makes the engine ready, takes its events once a frame and decides owner or audience.
    void SetUp();

    Task<> JoinLivebroadcast(std::uint32_t uid, std::string channelname, bool isower);
    // Role 1 broadcaster (microphone when `recordEnable`, the player always), else audience.
    void SwitchRole(int role, bool recordEnable) override;
    void KaraokeSwitchRole(int role, bool recordEnable);
    void UpdateRecordEnable(bool enable);
    void MakeVideoView(std::uint32_t uid, std::string channelId);
    void ShowLocalVideoView(bool isshow);
    bool LocalViewShown() const { return _localViewShown; }
    void CreateLivebroadcastView();
    void CreateLivebroadcastSetting();
    // The settings screen's start button: the owner goes live.
    void OpenLivebroadcastMainView();
    void StartHtEffect();
    // Leaves and releases the engine; once, later calls do nothing.
    void Leave();
    void TokenPrivilegeWillExpire(const std::string& token);
    // Moves the user to room `roomId` through the boot scene; a failed join is logged, its
    // overlay removed, and the user stays here.
    static void SwitchKaraokeScene(int roomId);

    // The live room's data-stream handlers (the channel manager forwards its registrations);
    // nothing before the engine is set up.
    void RegisterUserCommand(std::string_view name, const std::shared_ptr<RTCStreamCommand>& command) override;
    void UnRegisterUserCommand(std::string_view name, const RTCStreamCommand* command) override;
    void SetCallback(std::weak_ptr<RtcManager::Callback> callback) override { _callback = std::move(callback); }
    void SetAudioVolumeCallback(std::weak_ptr<RtcManager::AudioVolumeCallback> callback) override {
        _volumeCallback = std::move(callback);
    }

    // Forwarded to the shown main screen. Without one (also during the owner's preview) no
    // bubble or combo button shows, the bubble list is empty and image gifts complete at once.
    void UpdateLivePlayerCount(int playercount);
    void ShowComboGiftButton(std::shared_ptr<SendGiftData> sendGiftData, bool isshow);
    void ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imganame,
                       std::function<void(LivebroadcastBubbleView&)> completed);
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> GetImageGiftViewList();
    void RemoveImageGift(LivebroadcastBubbleView& v);
    void OpenSendMessage(std::string userInfo);

    int RoomOwnerId() const { return _roomOwnerId; }
    // Null after the release.
    Platform::IChannelEngine* RtcEngine() const { return _engine.get(); }
    Platform::MediaPlayer* MediaPlayer() const { return _mediaPlayer; }
    // The live picture: the local camera or the owner, shown in the main screen's "LocalView"
    // element once one is given (held weakly).
    const Platform::VideoSurface& LocalView() const { return _localView; }
    void SetLocalViewElement(const std::shared_ptr<Platform::Element>& element) { _picture.SetElement(element); }
    const LiveVideoPicture& LocalPicture() const { return _picture; }
    // The settings screen while shown, and the current main screen.
    const std::shared_ptr<void>& SettingScreen() const { return _settingScreen; }
    const std::shared_ptr<ILiveMainScreen>& MainScreen() const { return _liveViewController; }
    // 1 when the canvas matches the screen's height (a screen narrower than 580:1280), else 0.
    static int CanvasMatch(int screenWidth, int screenHeight);

    // The engine's events, on the main thread.
    class UserEventHandler;

private:
    void ApplyRole(int role, bool recordEnable);
    Task<> Join(std::uint32_t uid, std::string channelname, bool isower);
    // Starts a join whose failure (the token request's) is logged; the screens stay as they are.
    void StartJoin(std::uint32_t uid, std::string channelname, bool isower);
    LivebroadcastBeautyManager* Beauty() const;
    void ClearWindow();
    // Turns the stage camera off while the live picture covers the screen, and back on after.
    void RestScenery(bool rest);
    void HandOverPlayer();
    ILiveMainScreen* ShownScreen() const;

    Options _options;
    std::unique_ptr<Platform::IChannelEngine> _engine;
    std::shared_ptr<UserEventHandler> _handler;
    std::unique_ptr<RTCStreamCommandManager> _commands;
    Platform::MediaPlayer* _mediaPlayer = nullptr;
    Platform::VideoSurface _localView;
    LiveVideoPicture _picture;
    std::shared_ptr<const Platform::VideoFrame> _shownFrame;
    bool _localViewShown = true;
    std::string _channelName;
    std::string _token;
    int _roomOwnerId = 0;
    std::string _roomChannel;
    bool _isOwner = false;
    std::shared_ptr<ILiveMainScreen> _liveViewController;
    std::shared_ptr<ILiveMainScreen> _firstMainScreen;  // the owner's, never shown
    std::shared_ptr<void> _settingScreen;
    std::weak_ptr<RtcManager::Callback> _callback;
    std::weak_ptr<RtcManager::AudioVolumeCallback> _volumeCallback;
    bool _released = false;
    bool _sceneryRested = false;  // the stage camera was turned off here
    Lifetime _lifetime;
    static inline LivebroadcastVideoManager* _instance = nullptr;
};

}  // namespace Ulvane
