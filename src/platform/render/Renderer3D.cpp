/*
 * Turns a view and a list of items into GL draw calls on a render texture. `Render` binds and
 * clears the target, packs the lights into `_view`, culls, sorts the sub-meshes into an opaque and
 * a blended list and hands each entry to `Draw`. `Draw` gets a shader program from `Use`, which
 * builds one per combination of surface features on demand, then sets the per-surface state and
 * issues the call. `_view.serial`, `_current` and `_joints` remember what GL already holds so that
 * repeated uploads are skipped; `Render` resets them at the start of each view.
 */
#include "platform/render/Renderer3D.h"

#include "platform/base/Log.h"
#include "platform/render/GlObjects.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <map>

namespace Ulvane::Platform {

namespace {

// Each combination of surface features gets its own program: software drawing runs every
// branch it is given, so a shader without the features a surface lacks is far cheaper.
constexpr const char* VertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in uvec4 joints;
layout(location = 5) in vec4 weights;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
uniform vec4 uvTransform;  // xy scale, zw offset
uniform vec4 lightmapTransform;  // xy scale, zw offset
#if SKINNED
layout(std140) uniform Joints {
    mat4 jointMatrices[256];
};
#endif
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoord;
out vec4 vertexColor;
#if LIGHTMAPPED
out vec2 lightmapCoord;
#endif
void main() {
    vec4 local = vec4(position, 1.0);
    vec3 localNormal = normal;
#if SKINNED
    mat4 skin = weights.x * jointMatrices[joints.x] + weights.y * jointMatrices[joints.y] +
                weights.z * jointMatrices[joints.z] + weights.w * jointMatrices[joints.w];
    local = skin * local;
    localNormal = mat3(skin) * localNormal;
#endif
    vec4 world = model * local;
    worldPosition = world.xyz;
    worldNormal = normalMatrix * localNormal;
    texCoord = uv * uvTransform.xy + uvTransform.zw;
    vertexColor = color;
#if LIGHTMAPPED
    lightmapCoord = uv * lightmapTransform.xy + lightmapTransform.zw;
#endif
    gl_Position = viewProjection * world;
})";

// ALPHA_MODE: 0 opaque, 1 mask, 2 blend. LIGHTS: -1 unlit, else how many lights shine, the
// first DIRECTIONAL of them directional: a light's kind is fixed per program, so that a pixel
// spends on each only what that kind needs.
// LIGHTMAPPED: the light was baked into `lightmap`, and the view's lights are not evaluated.
constexpr const char* FragmentShader = R"(
// Full precision: software drawing emulates the reduced one at a high cost, and phones'
// fragment shaders all offer it.
precision highp float;
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;
in vec4 vertexColor;
#if LIGHTMAPPED
in vec2 lightmapCoord;
uniform sampler2D lightmap;
#endif
uniform vec4 baseColor;  // premultiplied
uniform sampler2D baseTexture;  // premultiplied
uniform sampler2D emissiveTexture;
uniform sampler2D occlusionTexture;
uniform float occlusionStrength;
uniform vec3 emissive;
uniform float alphaCutoff;
uniform vec3 ambient;
// The directional lights come first, their xyz the direction towards the light; then the
// point lights' positions.
uniform vec4 lightPositions[4];
uniform vec4 lightColors[4];  // rgb times intensity, w one over the range
out vec4 fragment;
void main() {
    vec4 surface = baseColor * vec4(vertexColor.rgb * vertexColor.a, vertexColor.a);
#if TEXTURED
    surface *= texture(baseTexture, texCoord);
#endif
#if ALPHA_MODE == 1
    if (surface.a < alphaCutoff) {
        discard;
    }
    surface = vec4(surface.rgb / surface.a, 1.0);
#elif ALPHA_MODE == 0
    surface = vec4(surface.a > 0.0 ? surface.rgb / surface.a : surface.rgb, 1.0);
#endif
#if LIGHTS < 0
    vec3 light = vec3(1.0);
#elif LIGHTMAPPED
    vec3 light = texture(lightmap, lightmapCoord).rgb;
#else
    vec3 n = normalize(worldNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
#if OCCLUDED
    vec3 light = ambient * (1.0 + occlusionStrength * (texture(occlusionTexture, texCoord).r - 1.0));
#else
    vec3 light = ambient;
#endif
    for (int index = 0; index < DIRECTIONAL; ++index) {
        light += lightColors[index].rgb * max(dot(n, lightPositions[index].xyz), 0.0);
    }
    for (int index = DIRECTIONAL; index < LIGHTS; ++index) {
        vec3 toLight = lightPositions[index].xyz - worldPosition;
        float inverse = inversesqrt(max(dot(toLight, toLight), 1e-8));
        float reach = clamp(1.0 - lightColors[index].w / inverse, 0.0, 1.0);
        light += lightColors[index].rgb * (max(dot(n, toLight), 0.0) * inverse * reach * reach);
    }
#endif
#if EMISSIVE_TEXTURED
    vec3 glow = emissive * texture(emissiveTexture, texCoord).rgb;
#else
    vec3 glow = emissive;
#endif
    fragment = vec4(surface.rgb * light + glow * surface.a, surface.a);
})";

// The shaders, the clear colour and the blend function all work in premultiplied colour: (1, 0.5,
// 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
glm::vec4 Premultiplied(Color color) {
    return {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
}

// Whether the box `bounds`, moved by `toClip`, lies wholly on the outer side of one of the
// clip volume's planes; such a box cannot show a single pixel.
bool OutsideClip(const Bounds& bounds, const glm::mat4& toClip) {
    // One counter per clip plane, in the order left, right, bottom, top, near, far.
    int outside[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose min or max per axis: corner 5, binary 101, is max x,
        // min y, max z.
        const glm::vec4 point = toClip * glm::vec4((corner & 1) != 0 ? bounds.max.x : bounds.min.x,
                                                   (corner & 2) != 0 ? bounds.max.y : bounds.min.y,
                                                   (corner & 4) != 0 ? bounds.max.z : bounds.min.z, 1.0f);
        // Compared with w instead of dividing by it, because w can be zero or negative for a
        // corner level with or behind the camera.
        outside[0] += point.x < -point.w ? 1 : 0;
        outside[1] += point.x > point.w ? 1 : 0;
        outside[2] += point.y < -point.w ? 1 : 0;
        outside[3] += point.y > point.w ? 1 : 0;
        outside[4] += point.z < -point.w ? 1 : 0;
        outside[5] += point.z > point.w ? 1 : 0;
    }
    // All eight corners must fail the same plane. A box with some corners off to the left and the
    // rest off the top is kept, since it may still cross the view.
    return std::ranges::any_of(outside, [](int count) { return count == 8; });
}

// Whether `item` cannot show in a view that `viewProjection` maps to clip space.
bool Culled(const DrawItem& item, const glm::mat4& viewProjection) {
    const auto& mesh = *item.mesh;
    // The same test that `Use` and `Draw` apply: a skinned mesh given no joint matrices is drawn
    // as a rigid one, so its local box and model matrix decide.
    if (!mesh.Skinned() || item.joints.empty()) {
        return OutsideClip(mesh.LocalBounds(), viewProjection * item.model);
    }
    const auto& jointBounds = mesh.JointBounds();
    if (jointBounds.size() > item.joints.size()) {
        return false;  // a joint without a matrix could put its vertices anywhere
    }
    const glm::mat4 toClip = viewProjection * item.model;
    for (std::size_t joint = 0; joint < jointBounds.size(); ++joint) {
        // Each joint's box is moved by that joint's matrix before the model matrix, the order the
        // vertex shader uses. One box that is not wholly outside is enough to keep the item; empty
        // boxes are passed over.
        if (!jointBounds[joint].Empty() && !OutsideClip(jointBounds[joint], toClip * item.joints[joint])) {
            return false;
        }
    }
    return true;
}

// A masked or blended surface whose alpha is 0 is cut away or adds nothing at every pixel;
// an opaque one still draws, in black.
bool NeverShows(const Material& material) {
    // A mask cutoff of 0 is left out because the shader discards only when alpha is below the
    // cutoff, and 0 is not below 0. The base alpha multiplies the vertex and texture alpha, so
    // once it is 0 nothing can raise it again.
    return material.baseColor.a <= 0 && (material.alphaMode == Material::AlphaMode::Blend ||
                                         (material.alphaMode == Material::AlphaMode::Mask && material.alphaCutoff > 0));
}

const Material& DefaultMaterial() {
    // One object for the whole run, so the plain pointers that `Render` keeps to it while sorting
    // stay valid.
    static const Material material;
    return material;
}

}  // namespace

// One compiled combination of the shaders, with its uniform locations.
struct Renderer3D::Program {
    GLuint program = 0;
    // A location of -1 means the program does not use that uniform. GL ignores writes to -1, which
    // lets `Draw` and `Use` set most uniforms without asking which variant they hold.
    GLint model = -1, normalMatrix = -1, viewProjection = -1, uvTransform = -1;
    GLint baseColor = -1, baseTexture = -1, emissive = -1, alphaCutoff = -1;
    GLint lightmap = -1, lightmapTransform = -1;
    GLint emissiveTexture = -1, occlusionTexture = -1, occlusionStrength = -1;
    GLint ambient = -1, lightPositions = -1, lightColors = -1;
    // Starts at 0 while `Render` raises `_view.serial` to at least 1 before drawing, so a new
    // program always receives the view's uniforms on first use.
    std::uint64_t viewSerial = 0;  // the view whose uniforms it holds

    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (program != 0) {
            glDeleteProgram(program);
        }
    }
};

struct Renderer3D::Programs {
    GLuint jointBuffer = 0;
    std::map<unsigned, std::unique_ptr<Program>> variants;  // by `VariantKey`
    std::uint64_t generation = 0;

    // Deletes its GL objects directly, so the context they were made in must be current.
    ~Programs() {
        variants.clear();
        if (jointBuffer != 0) {
            glDeleteBuffers(1, &jointBuffer);
        }
    }
};

namespace {

// The feature set that selects a program. Each field becomes a #define in `Build` and has its own
// bits in `VariantKey`; a new field needs both, or two different shaders would share one slot.
struct Variant {
    bool skinned = false;
    bool textured = false;
    // Only materials that have these textures pay for sampling them.
    bool emissiveTextured = false;
    bool occluded = false;
    // Takes the number of `Material::AlphaMode`, which the fragment shader compares as ALPHA_MODE.
    int alphaMode = 0;
    int lights = -1;      // -1 unlit
    int directional = 0;  // of `lights`
    bool lightmapped = false;
};

// Packs the variant into separate bit fields: skinned 0, textured 1, alpha mode 2 to 3, lights
// plus one 4 to 6, lightmapped 7, directional 8 to 10, emissive 11, occluded 12. Adding one to the
// light count turns unlit, -1, into 0. Four lights with one directional and nothing else give 5 <<
// 4 | 1 << 8 = 336. The light field has three bits, so a `MaxLights` above 6 would spill into the
// lightmapped bit.
unsigned VariantKey(const Variant& variant) {
    return (variant.skinned ? 1U : 0U) | (variant.textured ? 2U : 0U) | static_cast<unsigned>(variant.alphaMode) << 2 |
           static_cast<unsigned>(variant.lights + 1) << 4 | (variant.lightmapped ? 1U << 7 : 0U) |
           static_cast<unsigned>(variant.directional) << 8 | (variant.emissiveTextured ? 1U << 11 : 0U) |
           (variant.occluded ? 1U << 12 : 0U);
}

// Compiles both shaders behind a shared header of #defines and looks up their uniforms. Returns
// null with the reason in `error` when linking fails. Leaves the new program in use, so a caller
// that tracks the current program must account for that.
std::unique_ptr<Renderer3D::Program> Build(const Variant& variant, std::string& error) {
    // The #version line has to come first in the source, which is why the shader texts themselves
    // do not carry one.
    const auto header = fmt::format(
        "#version 300 es\n#define SKINNED {}\n#define TEXTURED {}\n#define ALPHA_MODE {}\n#define LIGHTS {}\n"
        "#define LIGHTMAPPED {}\n#define DIRECTIONAL {}\n#define EMISSIVE_TEXTURED {}\n#define OCCLUDED {}\n",
        variant.skinned ? 1 : 0, variant.textured ? 1 : 0, variant.alphaMode, variant.lights,
        variant.lightmapped ? 1 : 0, variant.directional, variant.emissiveTextured ? 1 : 0, variant.occluded ? 1 : 0);
    const auto vertexSource = header + VertexShader;
    const auto fragmentSource = header + FragmentShader;
    auto program = std::make_unique<Renderer3D::Program>();
    program->program = Detail::LinkProgram(vertexSource.c_str(), fragmentSource.c_str(), error);
    if (program->program == 0) {
        return nullptr;
    }
    const auto at = [&](const char* name) { return glGetUniformLocation(program->program, name); };
    program->model = at("model");
    program->normalMatrix = at("normalMatrix");
    program->viewProjection = at("viewProjection");
    program->uvTransform = at("uvTransform");
    program->baseColor = at("baseColor");
    program->baseTexture = at("baseTexture");
    program->emissive = at("emissive");
    program->emissiveTexture = at("emissiveTexture");
    program->occlusionTexture = at("occlusionTexture");
    program->occlusionStrength = at("occlusionStrength");
    program->alphaCutoff = at("alphaCutoff");
    program->ambient = at("ambient");
    program->lightPositions = at("lightPositions");
    program->lightColors = at("lightColors");
    program->lightmap = at("lightmap");
    program->lightmapTransform = at("lightmapTransform");
    if (variant.skinned) {
        // Block binding 0 is where `Render` attaches the joint buffer; the two numbers must agree.
        glUniformBlockBinding(program->program, glGetUniformBlockIndex(program->program, "Joints"), 0);
    }
    // glUniform1i writes to the program in use, hence the glUseProgram first. The units 0 to 3 are
    // the ones `Draw` binds its textures to, and they stay with the program, so they are set just
    // once.
    glUseProgram(program->program);
    glUniform1i(program->baseTexture, 0);
    glUniform1i(program->lightmap, 1);
    glUniform1i(program->emissiveTexture, 2);
    glUniform1i(program->occlusionTexture, 3);
    return program;
}

}  // namespace

Renderer3D::Renderer3D() : _programs(std::make_unique<Programs>()) {}

Renderer3D::~Renderer3D() {
    // Runs before the members are destroyed, so `_programs` deletes its shaders and buffer after
    // this call; the context must still be current for both.
    Detail::CollectGl();
}

std::unique_ptr<Renderer3D> Renderer3D::Create(std::string& error) {
    // glGetString gives null when no context is current, which makes it a cheap test before any
    // object is created.
    if (glGetString(GL_VERSION) == nullptr) {
        error = "no GL context is current";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Renderer3D> renderer(new Renderer3D());
    auto& programs = *renderer->_programs;
    // The commonest programs are built now, so that a broken driver shows at once; the
    // rest when a surface first needs them.
    for (const auto& variant : {Variant{.skinned = true, .lights = MaxLights, .directional = 1},
                                Variant{.lights = MaxLights, .directional = 1},
                                Variant{.textured = true, .alphaMode = 1, .lights = MaxLights, .directional = 1}}) {
        auto program = Build(variant, error);
        if (!program) {
            return nullptr;
        }
        programs.variants[VariantKey(variant)] = std::move(program);
    }
    glGenBuffers(1, &programs.jointBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, programs.jointBuffer);
    // Room for 256 matrices of 64 bytes, 16384 bytes in all, which is the smallest uniform block
    // limit that OpenGL ES 3.0 guarantees. The size matches `jointMatrices[256]` in the vertex
    // shader; change them together.
    glBufferData(GL_UNIFORM_BUFFER, MaxJoints * sizeof(glm::mat4), nullptr, GL_DYNAMIC_DRAW);
    if (const auto failure = glGetError(); failure != GL_NO_ERROR) {
        error = fmt::format("GL error 0x{:x} while setting up the renderer", failure);
        return nullptr;
    }
    programs.generation = Detail::BeginGlGeneration();
    return renderer;
}

// Picks the program for this surface in the current view, building it if needed, and makes it
// current with the view's uniforms loaded. Returns null when the shaders do not build; the surface
// is then skipped.
Renderer3D::Program* Renderer3D::Use(const DrawItem& item, const Material& material) {
    // A texture whose `Prepare` gives 0, such as a render texture before its first draw, counts as
    // absent, so the surface shows its plain base colour.
    const bool textured = material.baseTexture && material.baseTexture->Prepare() != 0;
    const bool lit = !material.unlit && _view.lightCount >= 0;
    const Variant variant{.skinned = item.mesh->Skinned() && !item.joints.empty(),
                          .textured = textured,
                          .emissiveTextured = material.emissiveTexture && material.emissiveTexture->Prepare() != 0,
                          .occluded = lit && material.occlusionTexture && material.occlusionTexture->Prepare() != 0,
                          .alphaMode = static_cast<int>(material.alphaMode),
                          .lights = material.unlit ? -1 : _view.lightCount,
                          .directional = material.unlit ? 0 : _view.directionalCount,
                          .lightmapped = !material.unlit && item.lightmap && item.lightmap->Prepare() != 0};
    // Looking up a missing key inserts an empty slot. A failed build erases it again, so the next
    // surface with that key tries once more.
    auto& slot = _programs->variants[VariantKey(variant)];
    if (!slot) {
        std::string error;
        slot = Build(variant, error);
        if (!slot) {
            Log::Error("a surface is not drawn: {}", error);
            _programs->variants.erase(VariantKey(variant));
            return nullptr;
        }
    }
    auto* program = slot.get();
    // After a build GL already has the new program in use, but `_current` still names the old one,
    // so this branch brings the two back in step.
    if (program != _current) {
        glUseProgram(program->program);
        _current = program;
    }
    // Uniform values stay with their program, so the view's values are sent once per program and
    // view, however many surfaces share it.
    if (program->viewSerial != _view.serial) {
        program->viewSerial = _view.serial;
        glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(_view.viewProjection));
        glUniform3f(program->ambient, _view.ambient.r, _view.ambient.g, _view.ambient.b);
        glUniform4fv(program->lightPositions, MaxLights, glm::value_ptr(_view.positions[0]));
        glUniform4fv(program->lightColors, MaxLights, glm::value_ptr(_view.colors[0]));
    }
    return program;
}

void Renderer3D::Render(const RenderView& view, std::span<const DrawItem> items) {
    Detail::CollectGl();
    if (view.target == nullptr) {
        Log::Error("a 3D view without a target is not drawn");
        return;
    }
    view.target->BindFramebuffer();
    glViewport(0, 0, view.target->Width(), view.target->Height());
    // glClear obeys the depth mask: with it off, the depth buffer would not be cleared.
    glDepthMask(GL_TRUE);
    GLbitfield clear = view.clearDepth ? GL_DEPTH_BUFFER_BIT : 0;
    if (view.clearColor) {
        const auto color = Premultiplied(*view.clearColor);
        glClearColor(color.r, color.g, color.b, color.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (clear != 0) {
        glClear(clear);
    }
    // Also binds the buffer to the general GL_UNIFORM_BUFFER target, which is the one `Draw`
    // uploads joints through.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, _programs->jointBuffer);
    ++_view.serial;
    // Other code may have changed the program since the last view, so the first surface sets it
    // again.
    _current = nullptr;
    // Skins are told apart by address only. The caller may put new matrices in the same memory
    // between views, so the remembered address must not outlive one.
    _joints = nullptr;
    _view.viewProjection = view.projection * view.view;
    _view.ambient = view.ambient;
    // The limit is applied before sorting by kind: a directional light in fifth place is dropped
    // even when the first four are point lights.
    _view.lightCount = static_cast<int>(std::min<std::size_t>(view.lights.size(), MaxLights));
    // `Use` uploads all `MaxLights` entries, so slots beyond the light count are zeroed rather
    // than left over from the previous view.
    for (int index = 0; index < MaxLights; ++index) {
        _view.positions[index] = glm::vec4(0.0f);
        _view.colors[index] = glm::vec4(0.0f);
    }
    // Directional lights first, then point lights, as the programs take them.
    _view.directionalCount = 0;
    int slot = 0;
    // Two passes over the same lights keep the given order within each kind. Point, directional,
    // point lands in slots 1, 0, 2 with `directionalCount` 1.
    for (const bool directional : {true, false}) {
        for (int index = 0; index < _view.lightCount; ++index) {
            const auto& light = view.lights[static_cast<std::size_t>(index)];
            if ((light.type == LightSource::Type::Directional) != directional) {
                continue;
            }
            if (directional) {
                const float length = glm::length(light.direction);
                // The light stores where it travels, while the shader wants the unit vector
                // towards it, hence the minus. A zero direction cannot be normalised and counts as
                // light from straight above.
                _view.positions[slot] = glm::vec4(length > 0 ? -light.direction / length : glm::vec3(0, 1, 0), 0.0f);
                ++_view.directionalCount;
            } else {
                _view.positions[slot] = glm::vec4(light.position, 1.0f);
            }
            // w holds one over the range, floored at 0.001 to avoid dividing by zero. With a range
            // of 10 a point 5 away gets a reach of 1 - 5 × 0.1 = 0.5, which the shader squares to
            // 0.25.
            _view.colors[slot] = glm::vec4(glm::vec3(light.color.r, light.color.g, light.color.b) * light.intensity,
                                           1.0f / std::max(light.range, 0.001f));
            ++slot;
        }
    }
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so of two surfaces at the same depth the one drawn later shows; the
    // order of ties below therefore matters.
    glDepthFunc(GL_LEQUAL);
    // Front faces wind clockwise on screen: the world is left-handed (+z into the screen).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    // One sub-mesh waiting to be drawn. The pointers refer to the caller's items and materials, so
    // entries must not be kept after `Render` returns.
    struct Entry {
        const DrawItem* item;
        std::size_t subMesh;
        const Material* material;
        float depth;
        std::size_t order;
    };
    std::vector<Entry> opaque;
    std::vector<Entry> blended;
    const glm::mat4 worldToView = view.view;
    for (const auto& item : items) {
        if (item.mesh == nullptr || (_culling && Culled(item, _view.viewProjection))) {
            continue;
        }
        const auto& bounds = item.mesh->LocalBounds();
        // Every sub-mesh of an item is sorted by one depth, the view-space z of the centre of the
        // whole mesh's box.
        const auto centre = (bounds.min + bounds.max) * 0.5f;
        const glm::mat4 toWorld =
            item.joints.empty() || !item.mesh->Skinned() ? item.model : item.model * item.joints[0];
        const float depth = (worldToView * toWorld * glm::vec4(centre, 1.0f)).z;
        const auto subMeshes = item.mesh->Data().subMeshes.size();
        for (std::size_t sub = 0; sub < subMeshes; ++sub) {
            const Material* material =
                sub < item.materials.size() && item.materials[sub] ? item.materials[sub].get() : &DefaultMaterial();
            if (NeverShows(*material)) {
                continue;
            }
            auto& list = material->alphaMode == Material::AlphaMode::Blend ? blended : opaque;
            // The list's size before the push is the entry's place in it. std::sort does not keep
            // equal elements in order by itself, so both comparisons fall back on this number.
            list.push_back({&item, sub, material, depth, list.size()});
        }
    }
    // Nearest first, so that the depth test spares shading what is hidden; equal depths keep
    // the order they were given in.
    std::sort(opaque.begin(), opaque.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    glDisable(GL_BLEND);
    for (const auto& entry : opaque) {
        Draw(*entry.item, entry.subMesh, *entry.material);
    }
    if (!blended.empty()) {
        // Farthest first; equal depths keep the order they were given in.
        std::sort(blended.begin(), blended.end(), [](const Entry& a, const Entry& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
        });
        glEnable(GL_BLEND);
        // Source colours are premultiplied, so they are added unscaled. Half-transparent red (0.5,
        // 0, 0, 0.5) over opaque blue (0, 0, 1, 1) gives (0.5, 0, 0.5, 1).
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by opaque ones in front, but leave no depth of their
        // own, so one cannot block another that is drawn after it.
        glDepthMask(GL_FALSE);
        for (const auto& entry : blended) {
            Draw(*entry.item, entry.subMesh, *entry.material);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

// Draws one sub-mesh. Relies on `Render` having bound the target, filled `_view` and set the depth
// and blend state; all state that differs between surfaces is set here at every call.
void Renderer3D::Draw(const DrawItem& item, std::size_t subMesh, const Material& material) {
    const auto& sub = item.mesh->Data().subMeshes[subMesh];
    if (sub.indexCount == 0) {
        return;
    }
    auto* program = Use(item, material);
    if (program == nullptr) {
        return;
    }
    const bool skinned = item.mesh->Skinned() && !item.joints.empty();
    // Must stay the same condition as in `Use`, or a skinned program could run with another mesh's
    // matrices.
    if (skinned && _joints != item.joints.data()) {
        // The sub-meshes of one skin share its upload.
        _joints = item.joints.data();
        // The buffer holds `MaxJoints` matrices; any beyond that are not uploaded.
        const auto count = std::min<std::size_t>(item.joints.size(), MaxJoints);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(glm::mat4)), item.joints.data());
    }
    glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(item.model));
    // The inverse transpose keeps normals at right angles under uneven scale. With x scaled by 2,
    // the edge (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5, 1, 0), whose
    // dot product is still 0. The shader restores the length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const auto base = Premultiplied(material.baseColor);
    glUniform4f(program->baseColor, base.r, base.g, base.b, base.a);
    glUniform4f(program->uvTransform, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                material.textureOffset.y);
    const unsigned texture = material.baseTexture ? material.baseTexture->Prepare() : 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only lightmapped programs read this uniform; in others its location is -1 and unit 1 is left
    // alone.
    if (program->lightmapTransform >= 0) {
        glUniform4fv(program->lightmapTransform, 1, glm::value_ptr(item.lightmapScaleOffset));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, item.lightmap ? item.lightmap->Prepare() : 0);
        glActiveTexture(GL_TEXTURE0);
    }
    // A material with neither texture may leave an earlier surface's bindings on units 2 and 3.
    // That has no effect, as its program was built without sampling them.
    if (material.emissiveTexture || material.occlusionTexture) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, material.emissiveTexture ? material.emissiveTexture->Prepare() : 0);
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, material.occlusionTexture ? material.occlusionTexture->Prepare() : 0);
        glUniform1f(program->occlusionStrength, material.occlusionStrength);
        glActiveTexture(GL_TEXTURE0);
    }
    glUniform3f(program->emissive, material.emissive.r, material.emissive.g, material.emissive.b);
    glUniform1f(program->alphaCutoff, material.alphaCutoff);
    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    item.mesh->Bind();
    // With the vertex range given, the driver need not scan the indices for it at every draw.
    const auto [low, high] = item.mesh->VertexRange(subMesh);
    // The last argument is a byte offset into the bound index buffer, not a pointer: a first index
    // of 36 gives 36 × 4 = 144.
    glDrawRangeElements(GL_TRIANGLES, low, high, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(std::size_t{sub.firstIndex} * sizeof(std::uint32_t)));
    // Counts what was submitted, before clipping and face culling: 36 indices add 12.
    _triangles += sub.indexCount / 3;
}

void Renderer3D::Finish() {
    glFinish();
}

void Renderer3D::Flush() {
    glFlush();
}

std::size_t Renderer3D::TakeTriangleCount() {
    // Reads and resets in one step, so the count covers all views rendered since the previous
    // call.
    return std::exchange(_triangles, 0);
}

}  // namespace Ulvane::Platform
