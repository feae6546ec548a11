/*
 * Stages one car entrance from a join message. Both triggers lead to Play, which looks up the
 * karaoke or live scene, has its Car3D choose the car and load the avatar, and does the rest in
 * the load callback: name tag, completion, scene object, camera flight. Car3D keeps the completion
 * until the avatar's entrance ends; the paths that cannot show an entrance run it themselves, so
 * the caller's queue can move on.
 */
#include "stage3d/entrance/EntranceScenes.h"

#include "platform/base/Log.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include "room/core/RoomScene.h"
#include "stage3d/IStageScene.h"
#include "stage3d/entrance/Car3D.h"
#include "stage3d/entrance/NameView.h"
#include "stage3d/entrance/SendCarData.h"

namespace Ulvane {

using namespace Platform;

namespace {

constexpr int TopPrivilege = 4;  // its tag floats higher, above the open car
constexpr float TopTagRaise = 0.45F;

}  // namespace

void EntranceScenes::TriggerCarAction(std::shared_ptr<SendCarData> data, Completion completed) {
    Play(std::move(data), std::move(completed), false);
}

void EntranceScenes::TriggerLiveCarAction(std::shared_ptr<SendCarData> data, Completion completed) {
    auto* scene = IStageScene::Live();
    if (scene == nullptr || scene->GetCar3D() == nullptr) {
        // The live scene need not be a RoomScene; the cast gives null for another kind, and then
        // no screen is told.
        if (auto* room = scene != nullptr ? dynamic_cast<RoomScene*>(scene) : nullptr) {
            room->EnterCompleteAct.Call(1);
        }
        if (completed) {
            completed();
        }
        return;
    }
    Play(std::move(data), std::move(completed), true);
}

void EntranceScenes::Play(std::shared_ptr<SendCarData> data, Completion completed, bool live) {
    auto* scene = live ? IStageScene::Live() : IStageScene::Karaoke();
    if (!live) {
        if (auto* room = dynamic_cast<RoomScene*>(scene)) {
            // Told before the car is looked up, so the screen gets 0 even when no car scene is
            // found below.
            room->EnterCompleteAct.Call(0);
        }
    }
    auto* car = scene != nullptr ? scene->GetCar3D() : nullptr;
    if (car == nullptr) {
        Log::Warning("No entrance car scene for user {}", data->UserJoinInfo.id);
        if (completed) {
            completed();
        }
        return;
    }
    const auto& join = data->UserJoinInfo;
    const int privilege = join.car_privilege;
    // UpdateCarType counts from 0 while UpdateModel and StartCameraAnimation take the privilege as
    // it is: privilege 4 goes in here as 3.
    car->UpdateCarType(join.character, privilege - 1);
    // The load may finish after the car object is gone, so the callback holds a reference and
    // resolves it again instead of keeping the pointer.
    auto carRef = Ref<Car3D>(*car);
    car->UpdateModel(privilege, join.character,
                     [carRef, privilege, name = join.name, character = join.character, completed = std::move(completed),
                      live](SceneObject* player) {
                         auto* current = carRef.Get();
                         if (player == nullptr || current == nullptr) {
                             Log::Warning("The entering avatar could not be loaded into the car");
                             if (current != nullptr) {
                                 // UpdateCarType has already switched on a car and perhaps the
                                 // door man; they are hidden here because this path never reaches
                                 // EnterAnimEnd.
                                 current->HideAllCar();
                             }
                             if (completed) {
                                 completed();
                             }
                             return;
                         }
                         AddEnterPlayerName(privilege, *player, name, live);
                         // The completion is stored before the scene object is turned on, so it is
                         // in place once the entrance runs.
                         current->PlayAnim(completed);
                         auto* scene = live ? IStageScene::Live() : IStageScene::Karaoke();
                         if (auto* object = scene != nullptr ? scene->RcObject() : nullptr) {
                             object->SetActive(true);
                         }
                         current->StartCameraAnimation(character, privilege);
                         if (live && scene != nullptr) {
                             scene->ShowLocalVideoView(false);
                         }
                     });
}

// The tag is a sibling of the avatar, so both local transforms share one parent space and the
// avatar's can be copied; an avatar without a parent gets no tag.
void EntranceScenes::AddEnterPlayerName(int carprivilege, SceneObject& player, const std::string& name, bool live) {
    auto* parent = player.Parent();
    if (parent == nullptr) {
        return;
    }
    auto* tag = parent->FindChild(NameTag);
    if (tag == nullptr) {
        tag = &parent->CreateChild(NameTag);
        tag->AddBehaviour<NameView>();
    }
    // Over the avatar's head and turned the way it faces, until the car camera turns it: a text
    // quad shows its face on its -z side, so it is turned half round from the avatar.
    const auto& at = player.GetTransform();
    auto& transform = tag->GetTransform();
    // Set from the avatar each time, not added to the tag's old place, so a reused tag does not
    // climb by 0.45 with every entrance of privilege 4.
    transform.SetLocalPosition(at.LocalPosition() + glm::vec3(0, carprivilege == TopPrivilege ? TopTagRaise : 0, 0));
    transform.SetLocalRotation(at.LocalRotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    if (auto* view = tag->GetBehaviour<NameView>()) {
        view->ChangeNameText(carprivilege, live, name);
    }
}

}  // namespace Ulvane
