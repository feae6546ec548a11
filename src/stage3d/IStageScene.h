#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Platform {
class AudioSourceComponent;
class SceneObject;
}  // namespace Ulvane::Platform

namespace Ulvane {

class Car3D;
class LivebroadcastBubbleView;
class Room3D;
class SendGiftData;
class RoomObject3D;

// What the stage pieces, the gift queue and the entrance queue reach of the scene that shows
// the 3D room: the karaoke scene or the live scene, which both implement it. The objects it
// hands out belong to the scene and may be absent (the live scene has no `Room3D`); callers
// look them up each time instead of keeping them. Main thread only.
class IStageScene {
public:
    IStageScene() = default;
    IStageScene(const IStageScene&) = delete;
    IStageScene& operator=(const IStageScene&) = delete;
    virtual ~IStageScene() = default;

    // The karaoke scene and the live scene in force, each registered by the scene itself for
    // its own life; nullptr outside that scene.
    static IStageScene* Karaoke();
    static IStageScene* Live();
    static void SetKaraoke(IStageScene* scene);
    static void SetLive(IStageScene* scene);

    // The stage with its singer, seat and show slots; nullptr in the live room.
    virtual Room3D* GetRoom3D() = 0;
    // The scenery around the stage (chairs, figures, videos, movie camera).
    virtual RoomObject3D* GetRoomObject3D() = 0;
    // The entrance car object and its component, loaded inactive; either may be absent.
    virtual Platform::SceneObject* RcObject() = 0;
    virtual Car3D* GetCar3D() = 0;
    // The room's type as the scene loaded it (3 private room, 4 live, 5 chat mode).
    virtual int RoomType() const = 0;

    // Full-screen gift movie "Svga_" + `svgaAssetName`: `completed` runs once at its end or
    // at once on a failure, so a queue always moves on.
    virtual void PlaySvga(bool isreceiver, std::string svgaAssetName, std::function<void()> completed) = 0;
    virtual void PlaySvgaImage(std::string svgaAssetName, std::function<void()> completed) = 0;

    // Image-gift bubbles, passed to the room's main screen: shows a bubble for the job with the
    // gift picture `imgname`; `completed` runs when it starts to hide, or at once without a
    // screen. The queue asks the bubbles shown whether a new gift continues one.
    virtual void ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                               std::function<void(LivebroadcastBubbleView&)> completed) = 0;
    virtual void RemoveImageGift(LivebroadcastBubbleView& view) = 0;
    virtual std::vector<std::shared_ptr<LivebroadcastBubbleView>> GetImageGiftViewList() = 0;
    // The combo button of the user's own last gift, shown or hidden.
    virtual void ShowComboGiftButton(std::shared_ptr<SendGiftData> sendGiftData, bool isshow) = 0;
    // Entrance video on the scenery's entrance player; `completed` runs once when it ends or
    // cannot be played.
    virtual void PlayRcVideo(std::string url, std::string name, bool isRcShow, std::function<void()> completed) = 0;

    // The stage camera's 3D gift scene: state 5 opens it and calls `callback` with the gift
    // room once ready; any other state closes it and never calls back.
    virtual void PlayCAnim(int giftid, int state, std::function<void(Platform::SceneObject&)> callback) = 0;
    // The outfit show: 61 opens it with the particles of `sex`, any other state closes it.
    virtual void PlayClothesAnim(int state, std::string sex) = 0;
    // An avatar put a prop down: shows that child of the open furniture gift.
    virtual void ShowFurniture(std::string childname) = 0;

    // The live picture (the owner's camera video) shown or hidden; nothing in the karaoke room.
    virtual void ShowLocalVideoView(bool isshow) = 0;

    // The intro flight ended: opens the room's main screen, the chat-mode one when `chatMode`,
    // with `backgroundIndex` as its background. The live scene ignores it.
    virtual void IntroEnded(bool chatMode, int backgroundIndex) = 0;

    // A sound source on the scene object playing the default package's clip `location` at
    // volume 0.3; owned by the scene, nullptr when the clip cannot be loaded.
    virtual Platform::AudioSourceComponent* CreateAudioSource(std::string location) = 0;
};

}  // namespace Ulvane
