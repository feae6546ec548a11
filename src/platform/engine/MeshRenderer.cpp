/*
 * Turns a mesh and its materials into a draw item, reading the transform and light maps afresh on
 * each `Collect`; `_own` records which slots of `_materials` hold a private copy.
 */
#include "platform/engine/MeshRenderer.h"

#include "platform/engine/Lightmaps.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer3D.h"

namespace Ulvane::Platform {

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<const Material>> materials) {
    _materials = std::move(materials);
    // Forgets the old copies, so the next `EditMaterial` copies from the new list.
    _own.clear();
}

Material& MeshRenderer::EditMaterial(std::size_t index) {
    // With one material, index 2 grows the list to 3 and leaves slot 1 null.
    if (_materials.size() <= index) {
        _materials.resize(index + 1);
    }
    _own.resize(_materials.size());
    // A slot already holding its own copy is reused, so earlier edits stay.
    if (!_own[index] || _own[index] != _materials[index]) {
        _own[index] = _materials[index] ? std::make_shared<Material>(*_materials[index]) : std::make_shared<Material>();
        _materials[index] = _own[index];
    }
    return *_own[index];
}

bool MeshRenderer::Collect(DrawItem& item) {
    if (!_mesh) {
        return false;
    }
    item.mesh = _mesh.get();
    item.materials = _materials;
    item.model = LocalToWorld();
    item.joints = {};
    const auto& lightmaps = Lightmaps::Current();
    // With two entries, indices 0 and 1 pick a map, while -1 or 2 gives null.
    item.lightmap = lightmapIndex >= 0 && static_cast<std::size_t>(lightmapIndex) < lightmaps.size()
                        ? lightmaps[static_cast<std::size_t>(lightmapIndex)].color
                        : nullptr;
    item.lightmapScaleOffset = lightmapScaleOffset;
    return true;
}

Bounds MeshRenderer::WorldBounds() const {
    return LocalBounds().Transformed(LocalToWorld());
}

Bounds MeshRenderer::LocalBounds() const {
    return _mesh ? _mesh->LocalBounds() : Bounds{};
}

glm::mat4 MeshRenderer::LocalToWorld() const {
    return GetTransform().WorldMatrix();
}

}  // namespace Ulvane::Platform
