/*
 * Takes a target and an offset from the template, then on each late update moves to the target's
 * position plus the offset and turns to face it.
 */
#include "stage3d/stage/CameraDance.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateFields.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Ulvane {

void CameraDance::ReadFields(const Platform::TemplateFields& fields) {
    if (auto* followed = fields.Object("player")) {
        player = followed->GetRef();
    }
    dis = fields.Vector3("dis", dis);
}

void CameraDance::OnLateUpdate() {
    auto* followed = player.Get();
    if (followed == nullptr) {
        return;
    }
    auto& trans = GetTransform();
    const auto target = followed->GetTransform().Position();
    trans.SetPosition(target + dis);
    const auto towards = target - trans.Position();
    // A zero offset puts the camera on its target, where there is no direction to normalise, so
    // the rotation is kept.
    if (glm::length(towards) > 0) {
        // +z is forward here.
        trans.SetRotation(glm::quatLookAtLH(glm::normalize(towards), glm::vec3(0, 1, 0)));
    }
}

}  // namespace Ulvane
