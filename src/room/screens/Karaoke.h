#pragma once
#include "room/core/RoomScene.h"
#include "room/screens/KaraokeManagers.h"
#include "room/screens/RoomMainScreen.h"
#include "room/screens/RoomSceneEffects.h"
#include "room/screens/RoomSideScreens.h"
#include "stage3d/IStageScene.h"

#include "foundation/BaseScene.h"
#include "platform/base/Lifetime.h"
#include "platform/base/Task.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {
namespace Platform {
class Camera;
class Element;
class RenderTexture;
}  // namespace Platform

class Character3DRoom;
class MusicPlayerFactory;
class ViewController;
class Window;
struct JoinRoomResponse;

// The behaviour of the karaoke room's scene "ktv": it builds the 3D room from the default
// package (room template, player template, the entrance object "Prefabs_RC"), opens the room's
// main screen in a window once the stage camera's intro ends, keeps the state that the room's
// screens, managers and 3D objects share (`RoomScene`), hands the screens' requests to the
// scenery and the stage (`IStageScene`) and the managers' requests to the open main screen.
//
// One instance lives while the scene is loaded; `Instance()` is null outside it. The scene
// object owns it; managers hold it weakly through `Self()`, which expires with it. The window
// and its screens, the seat table and the caches live as long as the scene. Main thread only.
class Karaoke final : public BaseScene, public RoomScene, public IStageScene {
public:
    static constexpr std::string_view SceneName = "ktv";
    static constexpr std::string_view EntranceTemplateName = "Prefabs_RC";
    static constexpr double ReopenDelaySeconds = 0.5;  // between closing a main screen and the next

    // A main screen for the window: the controller, and the same object as the forwarding target.
    struct MainScreen {
        std::shared_ptr<ViewController> controller;
        std::weak_ptr<RoomMainScreen> forwarding;
    };
    // The application installs both makers; `bgindex` is the chat-mode background. Without a
    // chat-mode maker a chat-mode room opens the 3D screen (logged).
    using MainScreenMaker = std::function<MainScreen(int bgindex)>;
    static void SetMainScreenMakers(MainScreenMaker karaoke, MainScreenMaker chat);
    // What the host's services add to every bundle of the room (messaging and channel settings,
    // token source); the scene then names itself, the players and the avatars. Unset: defaults.
    static void SetRoomOptions(std::function<KaraokeManagers::Options()> base);
    // Those host options alone, for the other rooms that run these managers (the live room).
    static KaraokeManagers::Options RoomOptions();

    static Karaoke* Instance() { return _instance; }

    Karaoke();
    ~Karaoke() override;

    // The scene as the managers hold it: expires when the scene goes.
    std::weak_ptr<RoomScene> Self() const { return _self; }
    // A bundle's options: the host's base with this scene, a player factory and the avatars.
    KaraokeManagers::Options MakeOptions();
    // The player factory of the last bundle made; the main screen attaches its managers.
    const std::shared_ptr<MusicPlayerFactory>& LastPlayerFactory() const { return _lastPlayerFactory; }

    // Windows. `CreateKaraokeView` replaces the window's screen at once with the 3D main screen;
    // `ChangeChatMode` closes the open one, waits `ReopenDelaySeconds`, then opens the chat-mode
    // screen (`status` 1) or the 3D one, and stores `status` as the chat mode.
    void CreateKaraokeView();
    void ChangeChatMode(int status, int bgindex);
    Window* KaraokeWindow() const;
    std::shared_ptr<RoomMainScreen> OpenMainScreen() const;

    // Moves the user to room `roomId` through the boot scene; a failure leaves this room as it is.
    static void SwitchKaraokeScene(int roomId);
    // The join answer as the stored room setting.
    static void UpdateRoomSetting(const JoinRoomResponse& data);

    // Forwarded to the open main screens (both, when both exist).
    void ShowComboGiftButton(std::optional<ComboGiftOffer> offer, bool isshow);
    void ShowComboGiftButton(std::shared_ptr<SendGiftData> sendGiftData, bool isshow) override;
    // Bubbles go to the open main screen (the chat-mode one first); without one, `completed`
    // runs at once.
    void ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                       std::function<void(LivebroadcastBubbleView&)> completed) override;
    void RemoveImageGift(LivebroadcastBubbleView& view) override;
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> GetImageGiftViewList() override;
    void OpenSendMessage(std::string userInfo) override;

    // The room's seats. Seat games: see `RoomScene`.
    void GameModeOperateState(int mode, int userId, int operate) override;
    void DrawLotsOperate(std::function<void(int)> callback) override;
    void ShowDrawlotsEffect(int operate) override;
    void ResetSeatState() override;
    bool ResetDrawLots() override;
    void ChangeClothes(int userId, Character3DData clothesdata) override;
    bool IsDrawingLots() const;

    // The scenery's room video.
    void PlayVideo(std::string url, double startTime) override;
    void Seek(double startTime) override;
    void StopPlayVideo() override;
    void SetLoop(bool loop) override;
    // The next frame of the stage camera, as PNG bytes; nothing comes without a scenery.
    void GetScreenShot(std::function<void(std::vector<std::uint8_t>)> action);
    // The scenery's camera and render texture of image-frame movies; none without a scenery.
    Platform::Camera* GetImageFrameSvgaCamera();
    std::shared_ptr<Platform::RenderTexture> GetSvgaRenderTexture();
    // 6 figures for a strong device (type 1), else 4; nothing without the host's answer.
    void ShowSceneObject();

    // Where full-screen movies show: the song stage's lyrics layer (for the singers) and the
    // main screen's movie layer. Held weakly.
    void SetShowLyricsView(const std::shared_ptr<Platform::Element>& layer) { _effects.SetShowLyricsView(layer); }
    void SetShowSvgaView(const std::shared_ptr<Platform::Element>& layer) { _effects.SetShowSvgaView(layer); }

    // The name of a couple frame's movie for `grade`; "{0}" stands for `sex`.
    static std::string GetSvgaImageFrameName(int sex, int grade);

    // IStageScene.
    Room3D* GetRoom3D() override;
    RoomObject3D* GetRoomObject3D() override;
    Platform::SceneObject* RcObject() override { return _rcObject.Get(); }
    Car3D* GetCar3D() override;
    int RoomType() const override;
    void PlaySvga(bool isreceiver, std::string svgaAssetName, std::function<void()> completed) override;
    void PlaySvgaImage(std::string svgaAssetName, std::function<void()> completed) override;
    void PlayRcVideo(std::string url, std::string name, bool isRcShow, std::function<void()> completed) override;
    void PlayCAnim(int giftid, int state, std::function<void(Platform::SceneObject&)> callback) override;
    void PlayClothesAnim(int state, std::string sex) override;
    void ShowFurniture(std::string childname) override;
    void ShowLocalVideoView(bool /*isshow*/) override {}
    void IntroEnded(bool chatMode, int backgroundIndex) override;
    Platform::AudioSourceComponent* CreateAudioSource(std::string location) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnUserSeatChanged(int key, const std::shared_ptr<ChatSeat>& seat) override;
    void OnGameModeChanged(int gameMode) override;

private:
    Platform::Task<> Load();
    Platform::Task<> LoadSvgaPackage();
    Platform::Task<> ReplaceWindow(int status, int bgindex, bool wait);
    void CloseWindow();
    void OpenWindow(int status, int bgindex);

    static inline Karaoke* _instance = nullptr;

    std::shared_ptr<Karaoke> _self;  // aliases this; dropped first, so weak holders see it go
    Platform::Ref<Platform::SceneObject> _roomObject;
    Platform::Ref<Platform::SceneObject> _playerObject;
    Platform::Ref<Platform::SceneObject> _rcObject;
    Platform::Ref<Platform::SceneObject> _windowObject;
    std::shared_ptr<ViewController> _screen;
    std::weak_ptr<RoomMainScreen> _karaokeViewController;
    std::weak_ptr<RoomMainScreen> _chatViewController;
    std::shared_ptr<MusicPlayerFactory> _lastPlayerFactory;
    std::vector<int> _seatIndexList;
    RoomSceneEffects _effects;
    RoomSideScreens _sideScreens;
    bool _mainScreenOpened = false;
    std::unique_ptr<Character3DRoom> _avatarRoom;  // installed while the scene runs
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
