/*
 * Runs the entrance car on screen: a car is switched on by index, the avatar slot and the label
 * found below it are remembered, and the avatar, the name and the camera flight are then applied.
 * UpdateCarType has to come before UpdateModel and UpdateUserName, which work on the references it
 * leaves. EnterAnimEnd turns the object off, and OnDisable then empties the slot and hides the
 * cars. Scene objects are held as references and resolved at use, so one that is gone is skipped
 * or reads as null.
 */
#include "stage3d/entrance/Car3D.h"

#include "platform/base/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/TemplateFields.h"
#include "platform/engine/WorldText.h"
#include "stage3d/stage/IPlayerSlot.h"

#include <algorithm>

namespace Ulvane {

using namespace Platform;

namespace {

// Depth first, testing the object itself before its children, so the hit is the first match in
// child order; null in gives null out.
template <typename Found>
SceneObject* FindBelow(SceneObject* object, const Found& found) {
    if (object == nullptr) {
        return nullptr;
    }
    if (found(*object)) {
        return object;
    }
    for (std::size_t index = 0; index < object->ChildCount(); ++index) {
        if (auto* hit = FindBelow(&object->Child(index), found)) {
            return hit;
        }
    }
    return nullptr;
}

Ref<SceneObject> RefOf(SceneObject* object) {
    return object != nullptr ? object->GetRef() : Ref<SceneObject>();
}

}  // namespace

void Car3D::ReadFields(const TemplateFields& fields) {
    // Order matters: UpdateCarType picks a car by its position, so a null entry still takes its
    // place as an empty reference.
    for (auto* car : fields.Objects("cars")) {
        _car.push_back(RefOf(car));
    }
    _openDoorMan = RefOf(fields.Object("openDoorMan"));
    _carCameraAnimator = RefOf(fields.Object("carCamera"));
    for (auto* holder : fields.Objects("cameraControllers")) {
        _cameraHolders.push_back(RefOf(holder));
    }
}

// Value 0 gives car 0, 1 gives car 4, 2 gives car 5, and 3 gives car 7 for "male" and car 6
// otherwise. A male user of privilege 4 arrives here as 3 and gets car 7 without the door man.
// Other values serve as the index themselves.
void Car3D::UpdateCarType(const Character3DData& data, int carPrivilege) {
    int index = carPrivilege;
    bool doorMan = true;
    switch (carPrivilege) {
        case 0:
            index = 0;
            break;
        case 1:
            index = 4;
            doorMan = false;
            break;
        case 2:
            index = 5;
            break;
        case 3:
            index = data.sex == "male" ? 7 : 6;
            doorMan = false;
            break;
        default:
            break;
    }
    if (doorMan) {
        if (auto* man = _openDoorMan.Get()) {
            man->SetActive(true);
        }
    }
    auto* car =
        index >= 0 && index < static_cast<int>(_car.size()) ? _car[static_cast<std::size_t>(index)].Get() : nullptr;
    if (car == nullptr) {
        Log::Warning("The entrance has no car {}", index);
        // References from an earlier car are dropped, so UpdateModel finds no slot and answers its
        // callback with null.
        _user = {};
        _userName = {};
        return;
    }
    car->SetActive(true);
    _user = RefOf(FindBelow(car, [](SceneObject& object) { return FindPlayerSlot(&object) != nullptr; }));
    _userName = RefOf(FindBelow(car, [](SceneObject& object) { return object.GetBehaviour<WorldText>() != nullptr; }));
}

void Car3D::UpdateModel(int carprivilege, Character3DData data, std::function<void(SceneObject*)> callback) {
    if (auto* slot = FindPlayerSlot(_user.Get())) {
        slot->LoadModel(std::move(data), std::move(callback), std::nullopt, carprivilege);
    } else if (callback) {
        // Without a slot the callback still runs, at once, so the caller can end the entrance
        // instead of waiting for it.
        callback(nullptr);
    }
}

void Car3D::UpdateUserName(const std::string& userName) {
    if (auto* object = _userName.Get()) {
        if (auto* text = object->GetBehaviour<WorldText>()) {
            text->SetText(userName, {});
        }
    }
}

// Takes the privilege itself, not the privilege − 1 that UpdateCarType takes: 2 gives flight 1, 3
// gives flight 2, 4 gives flight 4 for "male" and 3 otherwise, and the rest flight 0.
void Car3D::StartCameraAnimation(const Character3DData& data, int carPrivilege) {
    switch (carPrivilege) {
        case 2:
            _cameraIndex = 1;
            break;
        case 3:
            _cameraIndex = 2;
            break;
        case 4:
            _cameraIndex = data.sex == "male" ? 4 : 3;
            break;
        default:
            _cameraIndex = 0;
            break;
    }
    // A template makes the root's components before its children's, so the holders' animators
    // are read at first use.
    if (_carCameraAniController.empty()) {
        for (const auto& holder : _cameraHolders) {
            auto* held = holder ? holder->GetBehaviour<Animator>() : nullptr;
            // A holder without an animator adds a null controller, which keeps the positions in
            // line with `_cameraIndex`.
            _carCameraAniController.push_back(held != nullptr ? held->Controller() : nullptr);
        }
    }
    auto* object = _carCameraAnimator.Get();
    auto* animator = object != nullptr ? object->GetBehaviour<Animator>() : nullptr;
    const auto index = static_cast<std::size_t>(_cameraIndex);
    if (animator == nullptr || index >= _carCameraAniController.size() || !_carCameraAniController[index]) {
        Log::Warning("The entrance has no camera flight {}", _cameraIndex);
        return;
    }
    animator->SetController(_carCameraAniController[index]);
}

void Car3D::HideAllCar() {
    if (auto* man = _openDoorMan.Get()) {
        man->SetActive(false);
    }
    for (const auto& car : _car) {
        if (auto* object = car.Get(); object != nullptr && object->ActiveSelf()) {
            object->SetActive(false);
        }
    }
}

void Car3D::EnterAnimEnd() {
    Object().SetActive(false);
    // The action is taken out before it runs, so a second call finds none and the action may
    // itself store a new one through PlayAnim.
    if (auto action = std::exchange(_action, nullptr)) {
        action();
    }
}

double Car3D::FlightProgress() const {
    auto* object = _carCameraAnimator.Get();
    auto* animator = object != nullptr ? object->GetBehaviour<Animator>() : nullptr;
    const auto state = animator != nullptr ? animator->GetCurrentState() : std::nullopt;
    if (!state || state->loop) {
        return -1;
    }
    // Time past the clip's end is capped, so 1.3 reads as 1.
    return std::min(state->normalizedTime, 1.0);
}

Camera* Car3D::carCamera() const {
    // The flight's clip moves a child of the animator's object, which may carry the camera.
    auto* object = FindBelow(_carCameraAnimator.Get(),
                             [](SceneObject& candidate) { return candidate.GetBehaviour<Camera>() != nullptr; });
    return object != nullptr ? object->GetBehaviour<Camera>() : nullptr;
}

// The lowest index whose car is switched on, by the car's own flag; it can report a car while the
// root is still off.
int Car3D::ShownCar() const {
    for (std::size_t index = 0; index < _car.size(); ++index) {
        if (auto* car = _car[index].Get(); car != nullptr && car->ActiveSelf()) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

bool Car3D::DoorManShown() const {
    auto* man = _openDoorMan.Get();
    return man != nullptr && man->ActiveSelf();
}

void Car3D::OnDisable() {
    if (auto* slot = FindPlayerSlot(_user.Get())) {
        slot->SetModel(std::nullopt);
    }
    HideAllCar();
}

}  // namespace Ulvane
