#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

struct AnimationClip;
class Model;
class SceneObject;

// A model placed in the scene: its nodes become children of this behaviour's object, with
// their names and transforms, renderers on the nodes with meshes, and skins bound to the
// node objects, so that bones can be found by name, replaced or reparented afterwards.
class ModelInstance : public Behaviour {
public:
    // Builds `model` under this object; a second call adds nothing and returns false.
    bool Build(std::shared_ptr<const Model> model);

    // A clip of the model by name; null when there is none.
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;

private:
    std::shared_ptr<const Model> _model;
    std::vector<Ref<SceneObject>> _nodes;
};

}  // namespace Ulvane::Platform
