#pragma once
#include "platform/base/Task.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Ulvane::Platform {
class Animator;
class TemplateFields;
}  // namespace Ulvane::Platform

namespace Ulvane {

// The stage camera: the room's intro flight, whose end opens the room's main screen, and the
// two short full-screen scenes of gifts (the 3D gift room, with furniture for two gifts) and of
// the outfit show. Main thread only.
class CameraAnim : public Platform::Behaviour {
public:
    // A point of the intro flight: seconds from its start, position and Euler angles.
    struct FlightKey {
        double time = 0;
        glm::vec3 position{0};
        glm::vec3 rotation{0};
    };

    // The intro flight, when no animator carries it: the camera moves through these keys
    // (eased) and calls `CameraAnimCallBack` at the last one.
    std::vector<FlightKey> flight;

    // Called by the end of the intro flight: opens the karaoke room's main screen (the
    // chat-mode one for a room of type 5); nothing outside the karaoke room.
    void CameraAnimCallBack();

    // State 5 opens the gift room of `giftid` and calls `callback` with it once ready; any other
    // state closes it, drops the furniture and never calls back. A gift room that cannot be
    // loaded is logged and closes the scene with no callback; the caller's queue times out.
    void PlayCAnim(int giftid, int state, std::function<void(Platform::SceneObject&)> callback);
    // 61 opens the outfit show with the particles of `sex`, any other state closes it.
    void ClothesShowScene(int state, const std::string& sex);
    void ShowFurnitureItem(const std::string& childname, bool isshow);

    Platform::SceneObject* GiftRoom() const { return _giftRoom.Get(); }
    Platform::SceneObject* FurnitureObj() const { return _furnitureObj.Get(); }
    Platform::Animator* FullScreenCamera() const;

    // Template fields: "stageCamera" (the object with the intro's animator, this one when
    // absent), "clothesRoom" (ref), "flight" ([{"time", "position", "rotation"}]).
    void ReadFields(const Platform::TemplateFields& fields);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void GiftScene(int giftid, int type, std::function<void(Platform::SceneObject&)> callback);
    Platform::Task<> LoadGiftRoom(int giftid, std::function<void(Platform::SceneObject&)> callback);
    void ControlEffect(int gift);
    Platform::Animator* StageAnimator() const;
    void PlayFlight();

    Platform::Ref<Platform::SceneObject> _stageCameraObject;
    Platform::Ref<Platform::SceneObject> _giftRoom;
    Platform::Ref<Platform::SceneObject> _clothesRoom;
    Platform::Ref<Platform::SceneObject> _furnitureObj;
    Platform::Ref<Platform::SceneObject> _fullScreenCamera;
    std::uint64_t _giftGeneration = 0;
};

}  // namespace Ulvane
