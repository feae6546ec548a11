#pragma once
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Ulvane::Platform {

class SceneObject;

// A mesh deformed by bones on the GPU: each vertex follows up to four bones, each bone being
// any scene object (replaceable, reparentable) with its inverse bind matrix. The mesh's own
// object does not move it; the bones do. A destroyed bone holds its vertices in place at the
// bind pose. At most `Renderer3D::MaxJoints` bones.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    void SetBones(std::vector<Ref<SceneObject>> bones, std::vector<glm::mat4> inverseBindMatrices);
    // Replaces bone `index` with `bone`; false when there is no such index.
    bool SetBone(std::size_t index, SceneObject* bone);
    const std::vector<Ref<SceneObject>>& Bones() const { return _bones; }

    // World matrix of each bone times its inverse bind matrix, as of now.
    std::vector<glm::mat4> JointMatrices() const;
    // The vertices as the GPU places them now, in world space (worked out on the CPU).
    std::vector<glm::vec3> SkinnedPositions() const;

    bool Collect(DrawItem& item) override;
    Bounds WorldBounds() const override;
    Bounds LocalBounds() const override { return WorldBounds(); }
    glm::mat4 LocalToWorld() const override { return glm::mat4(1.0f); }

private:
    std::vector<Ref<SceneObject>> _bones;
    std::vector<glm::mat4> _inverseBind;
    std::vector<glm::mat4> _joints;  // of the last `Collect`
};

}  // namespace Ulvane::Platform
