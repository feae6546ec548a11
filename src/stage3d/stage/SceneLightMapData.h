#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {
class MeshRenderer;
class TemplateFields;
class Texture;
class Transform;
}  // namespace Ulvane::Platform

namespace Ulvane {

// The baked lighting of an object that is loaded into a scene baked without it (the entrance
// car): the light-map textures of the scene it was baked in and, for every static mesh under
// it, which light map and which part of it the mesh uses. Main thread only.
class SceneLightMapData : public Platform::Behaviour {
public:
    struct LightMapData {
        Platform::Ref<Platform::SceneObject> meshRenderer;  // the object of the renderer
        int lightmapIndex = -1;
        glm::vec4 lightmapScaleOffset{1, 1, 0, 0};  // x scale, y scale, x offset, y offset

        // The renderer's light map as it is now.
        static LightMapData From(Platform::MeshRenderer& renderer);
    };

    // Added to every recorded index: where the object's first texture lands in the set.
    int startIndex = 0;
    std::vector<std::shared_ptr<const Platform::Texture>> subExrLightMaps;
    std::vector<std::shared_ptr<const Platform::Texture>> subDirLightMaps;
    std::vector<LightMapData> lightMaps;

    // Records the light maps in force and the static meshes under this object.
    void ExecuteAction();
    void LoadSubSceneLightMap();
    // Records the meshes of `node` and below; a node not marked static ends the walk there.
    void GetLightMapData(Platform::SceneObject& node);
    // Gives every recorded renderer its index (shifted by `startIndex`) and scale-offset again.
    void SetAllLightmapData();
    // What the room scene does with a loaded entrance object: re-applies the records and
    // installs this object's textures as the light-map set, non-directional.
    void InstallIntoScene();

    // Where template textures come from: an asset address to a texture, null when missing.
    using TextureLoader = std::function<std::shared_ptr<const Platform::Texture>(std::string_view)>;
    static void SetTextureLoader(TextureLoader loader);

    // Template fields: "startIndex", "subExrLightMaps" and "subDirLightMaps" (picture
    // addresses), and per recorded mesh "renderers" (refs), "lightmapIndices" and
    // "lightmapScaleOffsets" ([[x scale, y scale, x offset, y offset]]), in the same order.
    void ReadFields(const Platform::TemplateFields& fields);
};

}  // namespace Ulvane
