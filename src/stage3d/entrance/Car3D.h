#pragma once
#include "foundation/Character3DData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Platform {
class AnimatorController;
class Camera;
class TemplateFields;
}  // namespace Ulvane::Platform

namespace Ulvane {

// The entrance car scene on the root of the entrance object: picks the car and the car
// camera's flight by privilege and sex, holds the avatar slot and label of the car shown, and
// the running entrance's completion. The object is active only during an entrance; turning it
// off removes the avatar and hides every car. Main thread only.
//
// Template fields: "cars" (refs, at least 8), "openDoorMan" (ref), "carCamera" (ref to the
// object with the camera's animator), "cameraControllers" (refs to objects whose "Animator"
// holds each flight, at least 5).
class Car3D : public Platform::Behaviour {
public:
    void ReadFields(const Platform::TemplateFields& fields);

    // `carPrivilege` is the privilege − 1: shows that car, with the door man for some.
    void UpdateCarType(const Character3DData& data, int carPrivilege);
    // Loads `data` into the shown car's slot; `callback` gets the slot's object, or nothing.
    void UpdateModel(int carprivilege, Character3DData data, std::function<void(Platform::SceneObject*)> callback);
    void UpdateUserName(const std::string& userName);
    // Starts the car camera's flight for privilege `carPrivilege`.
    void StartCameraAnimation(const Character3DData& data, int carPrivilege);
    void PlayAnim(std::function<void()> completed) { _action = std::move(completed); }
    void HideAllCar();
    // The avatar's entrance ended: turns the object off and runs the completion once.
    void EnterAnimEnd();

    // How far the camera flight has come, 0 to 1; -1 without one or for a looping one.
    double FlightProgress() const;
    // The camera on the flight's object or below it.
    Platform::Camera* carCamera() const;  // NOLINT(readability-identifier-naming)
    Platform::SceneObject* User() const { return _user.Get(); }
    Platform::SceneObject* UserName() const { return _userName.Get(); }
    int ShownCar() const;
    bool DoorManShown() const;
    int CameraControllerIndex() const { return _cameraIndex; }

protected:
    void OnDisable() override;

private:
    std::vector<Platform::Ref<Platform::SceneObject>> _car;
    Platform::Ref<Platform::SceneObject> _openDoorMan;
    Platform::Ref<Platform::SceneObject> _carCameraAnimator;
    std::vector<Platform::Ref<Platform::SceneObject>> _cameraHolders;
    std::vector<std::shared_ptr<const Platform::AnimatorController>> _carCameraAniController;  // at first use
    Platform::Ref<Platform::SceneObject> _user;
    Platform::Ref<Platform::SceneObject> _userName;
    std::function<void()> _action;
    int _cameraIndex = -1;
};

}  // namespace Ulvane
