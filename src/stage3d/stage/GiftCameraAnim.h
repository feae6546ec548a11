#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <memory>
#include <vector>

namespace Ulvane::Platform {
class Animator;
class AnimatorController;
class TemplateFields;
}  // namespace Ulvane::Platform

namespace Ulvane {

// On the root of the 3D gift room: picks the camera animation of a gift for the room's
// "fullScreenCamera". Main thread only.
class GiftCameraAnim : public Platform::Behaviour {
public:
    // Indexed by a gift's `cameraindex`; when empty at first use, taken from the holders.
    std::vector<std::shared_ptr<const Platform::AnimatorController>> _cameraController;

    // Starts the camera animation of `giftid`: its 3D configuration's `cameraindex`, 0 when
    // the gift, the configuration or the index is absent. An index without a controller
    // leaves the camera as it is.
    void UpdateAnimatorController(int giftid);
    Platform::Animator* FullScreenCameraAnimator() const;

    // Template fields: "cameraControllers" (refs to objects whose "Animator" holds each
    // controller, in index order).
    void ReadFields(const Platform::TemplateFields& fields);

protected:
    void OnCreate() override;

private:
    void TakeHeldControllers();

    Platform::Ref<Platform::SceneObject> _fullScreenCameraAnimator;
    std::vector<Platform::Ref<Platform::SceneObject>> _cameraHolders;
};

}  // namespace Ulvane
