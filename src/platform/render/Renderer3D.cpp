#include "platform/render/Renderer3D.h"

#include "platform/base/Log.h"
#include "platform/render/GlObjects.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace Ulvane::Platform {

namespace {

constexpr const char* VertexShader = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in uvec4 joints;
layout(location = 5) in vec4 weights;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
uniform bool skinned;
uniform vec4 uvTransform;  // xy scale, zw offset
layout(std140) uniform Joints {
    mat4 jointMatrices[256];
};
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoord;
out vec4 vertexColor;
void main() {
    vec4 local = vec4(position, 1.0);
    vec3 localNormal = normal;
    if (skinned) {
        mat4 skin = weights.x * jointMatrices[joints.x] + weights.y * jointMatrices[joints.y] +
                    weights.z * jointMatrices[joints.z] + weights.w * jointMatrices[joints.w];
        local = skin * local;
        localNormal = mat3(skin) * localNormal;
    }
    vec4 world = model * local;
    worldPosition = world.xyz;
    worldNormal = normalMatrix * localNormal;
    texCoord = uv * uvTransform.xy + uvTransform.zw;
    vertexColor = color;
    gl_Position = viewProjection * world;
})";

constexpr const char* FragmentShader = R"(#version 300 es
precision mediump float;
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;
in vec4 vertexColor;
uniform vec4 baseColor;  // premultiplied
uniform bool textured;
uniform sampler2D baseTexture;  // premultiplied
uniform vec3 emissive;
uniform int alphaMode;  // 0 opaque, 1 mask, 2 blend
uniform float alphaCutoff;
uniform bool unlit;
uniform vec3 ambient;
uniform int lightCount;
uniform vec4 lightPositions[4];  // w 0: xyz is the direction towards the light
uniform vec4 lightColors[4];     // rgb times intensity, w the range
out vec4 fragment;
void main() {
    vec4 surface = baseColor * vec4(vertexColor.rgb * vertexColor.a, vertexColor.a);
    if (textured) {
        surface *= texture(baseTexture, texCoord);
    }
    if (alphaMode == 1) {
        if (surface.a < alphaCutoff) {
            discard;
        }
        surface = vec4(surface.rgb / surface.a, 1.0);
    } else if (alphaMode == 0) {
        surface = vec4(surface.a > 0.0 ? surface.rgb / surface.a : surface.rgb, 1.0);
    }
    vec3 light = vec3(1.0);
    if (!unlit) {
        vec3 n = normalize(worldNormal);
        if (!gl_FrontFacing) {
            n = -n;
        }
        light = ambient;
        for (int index = 0; index < 4; ++index) {
            if (index >= lightCount) {
                break;
            }
            vec4 place = lightPositions[index];
            vec3 toLight = place.xyz;
            float fade = 1.0;
            if (place.w > 0.5) {
                toLight = place.xyz - worldPosition;
                float distance = length(toLight);
                toLight /= max(distance, 0.0001);
                float reach = clamp(1.0 - distance / lightColors[index].w, 0.0, 1.0);
                fade = reach * reach;
            }
            light += lightColors[index].rgb * max(dot(n, toLight), 0.0) * fade;
        }
    }
    fragment = vec4(surface.rgb * light + emissive * surface.a, surface.a);
})";

GLuint Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = fmt::format("shader does not compile: {}", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

glm::vec4 Premultiplied(Color color) {
    return {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
}

const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

}  // namespace

struct Renderer3D::Program {
    GLuint program = 0;
    GLuint jointBuffer = 0;
    GLint model = -1, normalMatrix = -1, viewProjection = -1, skinned = -1, uvTransform = -1;
    GLint baseColor = -1, textured = -1, baseTexture = -1, emissive = -1, alphaMode = -1, alphaCutoff = -1;
    GLint unlit = -1, ambient = -1, lightCount = -1, lightPositions = -1, lightColors = -1;
    std::uint64_t generation = 0;

    ~Program() {
        if (program != 0) {
            glDeleteProgram(program);
            glDeleteBuffers(1, &jointBuffer);
        }
    }
};

Renderer3D::Renderer3D() : _program(std::make_unique<Program>()) {}

Renderer3D::~Renderer3D() {
    Detail::CollectGl();
}

std::unique_ptr<Renderer3D> Renderer3D::Create(std::string& error) {
    if (glGetString(GL_VERSION) == nullptr) {
        error = "no GL context is current";
        return nullptr;
    }
    std::unique_ptr<Renderer3D> renderer(new Renderer3D());
    auto& program = *renderer->_program;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexShader, error);
    const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, FragmentShader, error) : 0;
    if (fragment == 0) {
        glDeleteShader(vertex);
        return nullptr;
    }
    program.program = glCreateProgram();
    glAttachShader(program.program, vertex);
    glAttachShader(program.program, fragment);
    glLinkProgram(program.program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program.program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        char log[1024] = {};
        glGetProgramInfoLog(program.program, sizeof log, nullptr, log);
        error = fmt::format("shader program does not link: {}", log);
        return nullptr;
    }
    const auto at = [&](const char* name) { return glGetUniformLocation(program.program, name); };
    program.model = at("model");
    program.normalMatrix = at("normalMatrix");
    program.viewProjection = at("viewProjection");
    program.skinned = at("skinned");
    program.uvTransform = at("uvTransform");
    program.baseColor = at("baseColor");
    program.textured = at("textured");
    program.baseTexture = at("baseTexture");
    program.emissive = at("emissive");
    program.alphaMode = at("alphaMode");
    program.alphaCutoff = at("alphaCutoff");
    program.unlit = at("unlit");
    program.ambient = at("ambient");
    program.lightCount = at("lightCount");
    program.lightPositions = at("lightPositions");
    program.lightColors = at("lightColors");
    const GLuint block = glGetUniformBlockIndex(program.program, "Joints");
    glUniformBlockBinding(program.program, block, 0);
    glGenBuffers(1, &program.jointBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, program.jointBuffer);
    glBufferData(GL_UNIFORM_BUFFER, MaxJoints * sizeof(glm::mat4), nullptr, GL_DYNAMIC_DRAW);
    if (const auto failure = glGetError(); failure != GL_NO_ERROR) {
        error = fmt::format("GL error 0x{:x} while setting up the renderer", failure);
        return nullptr;
    }
    program.generation = Detail::BeginGlGeneration();
    return renderer;
}

void Renderer3D::Render(const RenderView& view, std::span<const DrawItem> items) {
    Detail::CollectGl();
    if (view.target == nullptr) {
        Log::Error("a 3D view without a target is not drawn");
        return;
    }
    auto& program = *_program;
    view.target->BindFramebuffer();
    glViewport(0, 0, view.target->Width(), view.target->Height());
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
    glUseProgram(program.program);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, program.jointBuffer);
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(program.ambient, view.ambient.r, view.ambient.g, view.ambient.b);
    glm::vec4 positions[MaxLights] = {};
    glm::vec4 colors[MaxLights] = {};
    const int lights = static_cast<int>(std::min<std::size_t>(view.lights.size(), MaxLights));
    for (int index = 0; index < lights; ++index) {
        const auto& light = view.lights[static_cast<std::size_t>(index)];
        if (light.type == LightSource::Type::Point) {
            positions[index] = glm::vec4(light.position, 1.0f);
        } else {
            const float length = glm::length(light.direction);
            positions[index] = glm::vec4(length > 0 ? -light.direction / length : glm::vec3(0, 1, 0), 0.0f);
        }
        colors[index] = glm::vec4(glm::vec3(light.color.r, light.color.g, light.color.b) * light.intensity,
                                  std::max(light.range, 0.001f));
    }
    glUniform1i(program.lightCount, lights);
    glUniform4fv(program.lightPositions, MaxLights, glm::value_ptr(positions[0]));
    glUniform4fv(program.lightColors, MaxLights, glm::value_ptr(colors[0]));
    glUniform1i(program.baseTexture, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces wind clockwise on screen: the world is left-handed (+z into the screen).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    struct Blended {
        const DrawItem* item;
        std::size_t subMesh;
        const Material* material;
        float depth;
        std::size_t order;
    };
    std::vector<Blended> blended;
    const glm::mat4 worldToView = view.view;
    glDisable(GL_BLEND);
    for (const auto& item : items) {
        if (item.mesh == nullptr) {
            continue;
        }
        const auto subMeshes = item.mesh->Data().subMeshes.size();
        for (std::size_t sub = 0; sub < subMeshes; ++sub) {
            const Material* material =
                sub < item.materials.size() && item.materials[sub] ? item.materials[sub].get() : &DefaultMaterial();
            if (material->alphaMode == Material::AlphaMode::Blend) {
                const auto centre = (item.mesh->LocalBounds().min + item.mesh->LocalBounds().max) * 0.5f;
                const auto inView = worldToView * item.model * glm::vec4(centre, 1.0f);
                blended.push_back({&item, sub, material, inView.z, blended.size()});
            } else {
                Draw(item, sub, *material);
            }
        }
    }
    if (!blended.empty()) {
        // Farthest first; equal depths keep the order they were given in.
        std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
        });
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const auto& entry : blended) {
            Draw(*entry.item, entry.subMesh, *entry.material);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

void Renderer3D::Draw(const DrawItem& item, std::size_t subMesh, const Material& material) {
    auto& program = *_program;
    const auto& sub = item.mesh->Data().subMeshes[subMesh];
    if (sub.indexCount == 0) {
        return;
    }
    const bool skinned = item.mesh->Skinned() && !item.joints.empty();
    if (skinned) {
        const auto count = std::min<std::size_t>(item.joints.size(), MaxJoints);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(glm::mat4)), item.joints.data());
    }
    glUniform1i(program.skinned, skinned ? 1 : 0);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(item.model));
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const auto base = Premultiplied(material.baseColor);
    glUniform4f(program.baseColor, base.r, base.g, base.b, base.a);
    glUniform4f(program.uvTransform, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                material.textureOffset.y);
    const unsigned texture = material.baseTexture ? material.baseTexture->Prepare() : 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(program.textured, texture != 0 ? 1 : 0);
    glUniform3f(program.emissive, material.emissive.r, material.emissive.g, material.emissive.b);
    glUniform1i(program.alphaMode, static_cast<int>(material.alphaMode));
    glUniform1f(program.alphaCutoff, material.alphaCutoff);
    glUniform1i(program.unlit, material.unlit ? 1 : 0);
    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    item.mesh->Bind();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::size_t{sub.firstIndex} * sizeof(std::uint32_t)));
    _triangles += sub.indexCount / 3;
}

void Renderer3D::Finish() {
    glFinish();
}

std::size_t Renderer3D::TakeTriangleCount() {
    return std::exchange(_triangles, 0);
}

}  // namespace Ulvane::Platform
