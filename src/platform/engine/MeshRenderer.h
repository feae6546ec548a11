#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace Ulvane::Platform {

struct DrawItem;
struct Material;

// Draws a mesh at its object's transform, with one material per sub-mesh. Materials are
// shared (a model's instances share the model's) until `EditMaterial` gives this renderer a
// copy of its own. Cameras draw it while it is active and enabled and its object's layer is
// in their culling mask.
class MeshRenderer : public Behaviour {
public:
    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    const std::vector<std::shared_ptr<const Material>>& Materials() const { return _materials; }
    void SetMaterials(std::vector<std::shared_ptr<const Material>> materials);
    // This renderer's own copy of material `index` (made from the shared one, or a default
    // one when there is none), to change in place.
    Material& EditMaterial(std::size_t index = 0);

    // Which entry of `Lightmaps` lights this renderer (-1: none) in place of the scene's
    // lights, and where in it: x and y scale, then x and y offset of the mesh's texture
    // coordinates (meshes carry one set, which the light map shares).
    int lightmapIndex = -1;
    glm::vec4 lightmapScaleOffset{1, 1, 0, 0};

    // Fills `item` for drawing this frame; false when there is nothing to draw. The spans it
    // sets stay valid until this renderer changes.
    virtual bool Collect(DrawItem& item);
    // The mesh's box in world space, as drawn now; empty without a mesh.
    virtual Bounds WorldBounds() const;
    // The mesh's box in the space of `LocalToWorld`, and that matrix, for exact ray tests.
    virtual Bounds LocalBounds() const;
    virtual glm::mat4 LocalToWorld() const;

private:
    std::shared_ptr<const Mesh> _mesh;
    std::vector<std::shared_ptr<const Material>> _materials;
    std::vector<std::shared_ptr<Material>> _own;  // the copies `EditMaterial` made
};

}  // namespace Ulvane::Platform
