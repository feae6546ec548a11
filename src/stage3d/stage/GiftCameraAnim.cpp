/*
 * Swaps the controller of the full-screen camera's animator for the one a gift's configuration
 * selects by index. The controllers come from the animators of holder objects named in the
 * template, collected on the first change that finds a camera animator and then reused.
 */
#include "stage3d/stage/GiftCameraAnim.h"

#include "platform/base/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/TemplateFields.h"
#include "room/core/Gift3DInfo.h"

namespace Ulvane {

using namespace Platform;

void GiftCameraAnim::ReadFields(const TemplateFields& fields) {
    for (auto* holder : fields.Objects("cameraControllers")) {
        // A missing object still takes a place, so that later holders keep their index.
        _cameraHolders.push_back(holder != nullptr ? holder->GetRef() : Ref<SceneObject>());
    }
}

void GiftCameraAnim::TakeHeldControllers() {
    // A template makes the root's components before its children's, so the holders' animators
    // are read at first use.
    if (!_cameraController.empty()) {
        return;
    }
    for (const auto& holder : _cameraHolders) {
        auto* animator = holder ? holder->GetBehaviour<Animator>() : nullptr;
        // A null entry also keeps its place: with no animator on the second of three holders,
        // index 1 only logs a warning and index 2 still finds the third controller.
        _cameraController.push_back(animator != nullptr ? animator->Controller() : nullptr);
    }
}

void GiftCameraAnim::OnCreate() {
    if (auto* camera = Object().FindChild("fullScreenCamera")) {
        _fullScreenCameraAnimator = camera->GetRef();
    }
}

Animator* GiftCameraAnim::FullScreenCameraAnimator() const {
    // Despite its name, the field holds the camera's object; the animator is looked up on each
    // call.
    auto* object = _fullScreenCameraAnimator.Get();
    return object != nullptr ? object->GetBehaviour<Animator>() : nullptr;
}

void GiftCameraAnim::UpdateAnimatorController(int giftid) {
    int index = 0;
    if (const auto info = Gift3DInfo::Instance()) {
        if (const auto gift = info->GetGift3DData(giftid); gift && gift->UnityAnimationConfig) {
            index = gift->UnityAnimationConfig->cameraindex.value_or(0);
        }
    }
    auto* animator = FullScreenCameraAnimator();
    if (animator == nullptr) {
        return;
    }
    TakeHeldControllers();
    if (index < 0 || index >= static_cast<int>(_cameraController.size()) || !_cameraController[index]) {
        Log::Warning("gift {}: no camera animation {}", giftid, index);
        return;
    }
    animator->SetController(_cameraController[index]);
}

}  // namespace Ulvane
