#pragma once
#include "live/LivebroadcastBeautyManager.h"
#include "live/LivebroadcastVideoManager.h"
#include "room/core/RoomScene.h"
#include "room/screens/RoomSceneEffects.h"
#include "stage3d/IStageScene.h"

#include "foundation/BaseScene.h"
#include "platform/base/Lifetime.h"
#include "platform/base/Task.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {
namespace Platform {
class Element;
}  // namespace Platform

// The behaviour of the live room's scene "Livebroadcast" (room type 4). It builds no avatars
// and no 3D room: the picture is the owner's camera. It keeps what the room's managers, panels
// and players share (`RoomScene`), loads the live canvas with its stage scenery for gift movies
// and camera scenes (`IStageScene`), prepares the movie package, and owns the beauty manager
// and the video engine.
//
// One instance lives while the scene is loaded; `Instance()` is null outside it. The scene
// object owns it; managers hold it weakly through `Self()`. Main thread only.
class Livebroadcast final : public BaseScene, public RoomScene, public IStageScene {
public:
    static constexpr std::string_view SceneName = "Livebroadcast";
    static constexpr std::string_view CanvasTemplateName = "Prefabs_LivebroadcastCanvas";

    // What the application adds to the video engine's options (screens, settings, tokens);
    // unset: defaults and no screens.
    static void SetVideoOptions(std::function<LivebroadcastVideoManager::Options()> maker);

    static Livebroadcast* Instance() { return _instance; }

    Livebroadcast();
    ~Livebroadcast() override;

    std::weak_ptr<RoomScene> Self() const { return _self; }
    // Null before the scene starts and after it ends.
    LivebroadcastVideoManager* VideoManager() const { return _videoManager.get(); }
    LivebroadcastBeautyManager& BeautyManager() { return *_beauty; }

    // The canvas load: the scenery once it has loaded; it stays unset after a failure.
    Platform::Task<> Load();
    // The next frame of the scenery's stage camera as PNG bytes; empty at once without one.
    void GetScreenShot(std::function<void(std::vector<std::uint8_t>)> action);

    // Where full-screen movies show: the song panel's lyrics layer (for the singers) and the
    // window's movie layer. Held weakly.
    void SetShowLyricsView(const std::shared_ptr<Platform::Element>& layer) { _effects.SetShowLyricsView(layer); }
    void SetShowSvgaView(const std::shared_ptr<Platform::Element>& layer) { _effects.SetShowSvgaView(layer); }

    // RoomScene. The live room has no seat games and no 3D seats.
    void GameModeOperateState(int mode, int userId, int operate) override;
    void DrawLotsOperate(std::function<void(int)> callback) override;
    void ShowDrawlotsEffect(int /*operate*/) override {}
    void ResetSeatState() override {}
    bool ResetDrawLots() override;
    void ChangeClothes(int /*userId*/, Character3DData /*clothesdata*/) override {}
    void PlayVideo(std::string url, double startTime) override;
    void Seek(double startTime) override;
    void StopPlayVideo() override;
    void SetLoop(bool loop) override;
    void OpenSendMessage(std::string userInfo) override;

    // IStageScene.
    Room3D* GetRoom3D() override { return nullptr; }
    RoomObject3D* GetRoomObject3D() override;
    // Never assigned: the live room has no entrance car, so the entrance queue skips the car.
    Platform::SceneObject* RcObject() override { return nullptr; }
    Car3D* GetCar3D() override { return nullptr; }
    int RoomType() const override { return 4; }
    // Without a scenery (the canvas not loaded yet, or failed) the movie is skipped and
    // `completed` runs at once, so the queue moves on.
    void PlaySvga(bool isreceiver, std::string svgaAssetName, std::function<void()> completed) override;
    void PlaySvgaImage(std::string svgaAssetName, std::function<void()> completed) override;
    void ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                       std::function<void(LivebroadcastBubbleView&)> completed) override;
    void RemoveImageGift(LivebroadcastBubbleView& view) override;
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> GetImageGiftViewList() override;
    void ShowComboGiftButton(std::shared_ptr<SendGiftData> sendGiftData, bool isshow) override;
    void PlayRcVideo(std::string url, std::string name, bool isRcShow, std::function<void()> completed) override;
    // Passed to the scenery's stage camera; without one nothing happens and `callback` is
    // never called, while the live picture stays shown.
    void PlayCAnim(int giftid, int state, std::function<void(Platform::SceneObject&)> callback) override;
    void PlayClothesAnim(int /*state*/, std::string /*sex*/) override {}
    void ShowFurniture(std::string childname) override;
    void ShowLocalVideoView(bool isshow) override;
    void IntroEnded(bool /*chatMode*/, int /*backgroundIndex*/) override {}
    Platform::AudioSourceComponent* CreateAudioSource(std::string location) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnUserSeatChanged(int /*key*/, const std::shared_ptr<ChatSeat>& /*seat*/) override {}
    void OnGameModeChanged(int /*gameMode*/) override {}

private:
    Platform::Task<> LoadSvgaPackage();

    static inline Livebroadcast* _instance = nullptr;

    std::shared_ptr<Livebroadcast> _self;  // aliases this; dropped first, so weak holders see it go
    std::unique_ptr<LivebroadcastBeautyManager> _beauty;
    std::unique_ptr<LivebroadcastVideoManager> _videoManager;
    Platform::Ref<Platform::SceneObject> _canvasObject;
    RoomSceneEffects _effects;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
