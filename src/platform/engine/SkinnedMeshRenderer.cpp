/*
 * Computes one matrix per bone from the bones' current world transforms, and hands them to the
 * draw item for skinning. `SkinnedPositions` blends the same matrices on the CPU, and the bounds
 * are built from its result, so all of them follow the bones and not the mesh's own object.
 */
#include "platform/engine/SkinnedMeshRenderer.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Renderer3D.h"

namespace Ulvane::Platform {

void SkinnedMeshRenderer::SetBones(std::vector<Ref<SceneObject>> bones, std::vector<glm::mat4> inverseBindMatrices) {
    // Keeps both lists the same length, which `JointMatrices` relies on when it indexes them
    // together. Three bones with one matrix get identity for the second and third; surplus
    // matrices are dropped.
    bones.resize(std::min<std::size_t>(bones.size(), Renderer3D::MaxJoints));
    inverseBindMatrices.resize(bones.size(), glm::mat4(1.0f));
    _bones = std::move(bones);
    _inverseBind = std::move(inverseBindMatrices);
}

bool SkinnedMeshRenderer::SetBone(std::size_t index, SceneObject* bone) {
    if (index >= _bones.size()) {
        return false;
    }
    // The slot keeps its inverse bind matrix, so the new bone should share the old one's bind pose
    // for the mesh to keep its shape.
    _bones[index] = Ref<SceneObject>(bone);
    return true;
}

std::vector<glm::mat4> SkinnedMeshRenderer::JointMatrices() const {
    std::vector<glm::mat4> joints(_bones.size());
    for (std::size_t index = 0; index < _bones.size(); ++index) {
        const auto* bone = _bones[index].Get();
        // Without its bone a vertex stays where the bind pose put it.
        joints[index] = bone != nullptr ? bone->GetTransform().WorldMatrix() * _inverseBind[index] : glm::mat4(1.0f);
    }
    return joints;
}

std::vector<glm::vec3> SkinnedMeshRenderer::SkinnedPositions() const {
    std::vector<glm::vec3> positions;
    const auto& mesh = GetMesh();
    if (!mesh) {
        return positions;
    }
    const auto joints = JointMatrices();
    const auto& data = mesh->Data();
    positions.reserve(data.positions.size());
    for (std::size_t vertex = 0; vertex < data.positions.size(); ++vertex) {
        const glm::vec4 local(data.positions[vertex], 1.0f);
        // Without joint data or bones the mesh positions are returned as they are, with the
        // object's transform left out.
        if (data.joints.empty() || joints.empty()) {
            positions.emplace_back(local);
            continue;
        }
        glm::mat4 skin(0.0f);
        for (int slot = 0; slot < 4; ++slot) {
            const auto joint = data.joints[vertex][slot];
            const float weight = data.weights[vertex][slot];
            if (weight > 0) {
                // Weights are used as stored, not normalized. Weights 0.75 and 0.25 on joints that
                // shift by 4 and 0 along x move the vertex by 3. An index past the bone list
                // counts as identity.
                skin += weight * (joint < joints.size() ? joints[joint] : glm::mat4(1.0f));
            }
        }
        positions.emplace_back(skin * local);
    }
    return positions;
}

bool SkinnedMeshRenderer::Collect(DrawItem& item) {
    if (!MeshRenderer::Collect(item)) {
        return false;
    }
    // The joint matrices already lead to world space; the object's own matrix, set by the base
    // class, would move the mesh a second time.
    item.model = glm::mat4(1.0f);
    // Kept in a member, so the matrices outlast this call; the next `Collect` overwrites them.
    _joints = JointMatrices();
    item.joints = _joints;
    return true;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    Bounds bounds;
    // Skins every vertex on each call, so the cost grows with the mesh. Without a mesh nothing is
    // added to the bounds.
    for (const auto& position : SkinnedPositions()) {
        bounds.Add(position);
    }
    return bounds;
}

}  // namespace Ulvane::Platform
