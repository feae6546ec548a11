#pragma once
#include "platform/render/Color.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Ulvane::Platform {

class Mesh;
class RenderTexture;
class Texture;
struct Material;

// A light as the renderer sees it, in world space.
struct LightSource {
    enum class Type { Directional, Point };
    Type type = Type::Directional;
    glm::vec3 position{0.0f};                // point lights
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // directional lights: where the light travels
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;  // point lights fade to nothing at this distance, in world units
};

// One camera's pass: where to draw, what to clear and how the world is seen.
struct RenderView {
    RenderTexture* target = nullptr;  // required
    glm::mat4 view{1.0f};             // world to view, the camera looking along +z
    glm::mat4 projection{1.0f};       // view to clip space
    std::optional<Color> clearColor;  // none keeps what earlier passes drew
    bool clearDepth = true;
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    std::vector<LightSource> lights;  // the first `Renderer3D::MaxLights` count
};

// One mesh to draw. Spans must stay valid for the `Render` call.
struct DrawItem {
    const Mesh* mesh = nullptr;
    // One per sub-mesh; a missing or null one draws that part in the default material.
    std::span<const std::shared_ptr<const Material>> materials;
    glm::mat4 model{1.0f};  // local to world; for a skinned mesh, applied after the joints
    // World matrices of the skin's joints times their inverse bind matrices; empty for a
    // rigid mesh. At most `MaxJoints`.
    std::span<const glm::mat4> joints;
    // Baked light: when set, lit surfaces take their light from this texture at the mesh's
    // texture coordinates × xy + zw instead of from the view's lights.
    std::shared_ptr<const Texture> lightmap;
    glm::vec4 lightmapScaleOffset{1, 1, 0, 0};
};

// Draws lit, textured and skinned meshes with OpenGL ES 3.0 into render textures. Opaque and
// masked surfaces go first, then blended ones from back to front; a masked or blended surface
// of alpha 0 can never show and is skipped. Made and used while one GL
// context is current (a `GlContext`, or the window's), which must outlive it; one renderer at
// a time. Main thread only.
class Renderer3D {
public:
    static constexpr int MaxLights = 4;
    static constexpr int MaxJoints = 256;

    // The renderer, or null with the reason in `error` (no context, shaders refused).
    static std::unique_ptr<Renderer3D> Create(std::string& error);
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    void Render(const RenderView& view, std::span<const DrawItem> items);
    // Waits until everything drawn so far is done, for timing.
    void Finish();
    // Hands everything drawn so far to the driver without waiting, so that a software driver
    // fills the pixels on its threads while this one goes on with other work.
    void Flush();

    // Triangles drawn since the last call.
    std::size_t TakeTriangleCount();
    // Whether meshes wholly outside a view's frustum are skipped (their triangles would all be
    // clipped anyway, but a software driver still shades every vertex). On by default; off
    // only to compare pictures.
    void SetCulling(bool culling) { _culling = culling; }

    struct Program;

private:
    struct Programs;
    // What the current view's programs share.
    struct ViewState {
        std::uint64_t serial = 0;
        glm::mat4 viewProjection{1.0f};
        Color ambient;
        int lightCount = 0;
        int directionalCount = 0;  // the first of `lightCount`
        glm::vec4 positions[MaxLights];
        glm::vec4 colors[MaxLights];
    };
    Renderer3D();
    Program* Use(const DrawItem& item, const Material& material);
    void Draw(const DrawItem& item, std::size_t subMesh, const Material& material);

    std::unique_ptr<Programs> _programs;
    ViewState _view;
    Program* _current = nullptr;
    const glm::mat4* _joints = nullptr;  // the skin last uploaded in this view
    std::size_t _triangles = 0;
    bool _culling = true;
};

}  // namespace Ulvane::Platform
