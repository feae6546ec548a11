/*
 * Turns a loaded model into scene objects in two passes. The first walks from the roots and
 * creates an object for each node it reaches; the second puts renderers on those that have a mesh.
 * Both passes share _nodes, which is indexed like the model's own node list, so a joint number
 * leads straight to its object.
 */
#include "platform/engine/ModelInstance.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/render/Model.h"

namespace Ulvane::Platform {

// A null model leaves the instance unbuilt, so a later call can still succeed.
bool ModelInstance::Build(std::shared_ptr<const Model> model) {
    if (_model || !model) {
        return false;
    }
    _model = std::move(model);
    const auto& nodes = _model->nodes;
    _nodes.assign(nodes.size(), Ref<SceneObject>());
    // A lambda cannot name itself, so it is passed in as self to recurse. Copying the parent's
    // layer at each level spreads this object's layer down the whole tree.
    const auto make = [&](const auto& self, int index, SceneObject& parent) -> void {
        const auto& node = nodes[static_cast<std::size_t>(index)];
        auto& object = parent.CreateChild(node.name);
        object.SetLayer(parent.Layer());
        auto& transform = object.GetTransform();
        transform.SetLocalPosition(node.translation);
        transform.SetLocalRotation(node.rotation);
        transform.SetLocalScale(node.scale);
        object.SetActive(node.active);
        _nodes[static_cast<std::size_t>(index)] = Ref<SceneObject>(object);
        for (const int child : node.children) {
            self(self, child, object);
        }
    };
    for (const int root : _model->roots) {
        make(make, root, Object());
    }
    // Runs after all objects exist, because a skin may name joints that come later in the list.
    // Nodes that no root reaches have an empty handle and are skipped.
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const auto& node = nodes[index];
        auto* object = _nodes[index].Get();
        if (object == nullptr || node.mesh < 0) {
            continue;
        }
        const auto& part = _model->meshes[static_cast<std::size_t>(node.mesh)];
        if (node.skin >= 0 && part.mesh->Skinned()) {
            const auto& skin = _model->skins[static_cast<std::size_t>(node.skin)];
            std::vector<Ref<SceneObject>> bones;
            // An unreached joint still adds its empty handle, which keeps bones in step with
            // inverseBindMatrices.
            for (const int joint : skin.joints) {
                bones.push_back(_nodes[static_cast<std::size_t>(joint)]);
            }
            auto& renderer = object->AddBehaviour<SkinnedMeshRenderer>();
            renderer.SetMesh(part.mesh);
            renderer.SetMaterials(part.materials);
            renderer.SetBones(std::move(bones), skin.inverseBindMatrices);
        } else {
            auto& renderer = object->AddBehaviour<MeshRenderer>();
            renderer.SetMesh(part.mesh);
            renderer.SetMaterials(part.materials);
        }
    }
    return true;
}

std::shared_ptr<const AnimationClip> ModelInstance::FindClip(std::string_view name) const {
    return _model ? _model->FindClip(name) : nullptr;
}

}  // namespace Ulvane::Platform
