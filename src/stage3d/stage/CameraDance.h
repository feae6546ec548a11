#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <glm/vec3.hpp>

namespace Ulvane {

namespace Platform {
class SceneObject;
class TemplateFields;
}  // namespace Platform

// A follow camera placed by a scene's author: after each frame's updates it stands `dis` away
// from `player` and looks at it. Without a player it stays where it is. Main thread.
//
// Template fields: "player" (the followed object), "dis" ([x, y, z] offset).
class CameraDance final : public Platform::Behaviour {
public:
    void ReadFields(const Platform::TemplateFields& fields);

    Platform::Ref<Platform::SceneObject> player;
    glm::vec3 dis{0};

protected:
    void OnLateUpdate() override;
};

}  // namespace Ulvane
