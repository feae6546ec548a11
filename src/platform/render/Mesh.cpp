/*
 * Checks vertex data, completes it with normals and normalised weights, and derives boxes and
 * vertex ranges, all before the mesh is handed out as const. Binding packs the arrays into one
 * interleaved buffer the first time, and again when the renderer's generation differs from the
 * remembered one. The destructor hands the GL names back with that generation instead of deleting
 * them, because it may run on a thread without the context. The range checks must stay ahead of
 * the derived data, which indexes vertices without checking again.
 */
#include "platform/render/Mesh.h"

#include "platform/render/GlObjects.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace Ulvane::Platform {

namespace {

// Interleaved layout of one vertex on the GPU.
struct GpuVertex {
    // The attribute calls in `Bind` repeat these types and counts, so a change here needs one
    // there. The fields take 12 + 12 + 8 + 4 + 8 + 16 = 60 bytes without padding.
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
    std::uint16_t joints[4];
    float weights[4];
};

// Clamping first keeps values outside 0 to 1 from wrapping in the cast; 0.5 gives lround(127.5) =
// 128.
std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Adds each triangle's cross product to its three corners and then scales every sum to length 1.
// Positions are looked up unchecked, so the indices must have been validated.
void ComputeNormals(MeshData& data) {
    data.normals.assign(data.positions.size(), glm::vec3(0.0f));
    for (std::size_t index = 0; index + 2 < data.indices.size(); index += 3) {
        const auto a = data.indices[index], b = data.indices[index + 1], c = data.indices[index + 2];
        // Not normalised: larger triangles weigh more.
        const auto face = glm::cross(data.positions[b] - data.positions[a], data.positions[c] - data.positions[a]);
        data.normals[a] += face;
        data.normals[b] += face;
        data.normals[c] += face;
    }
    for (auto& normal : data.normals) {
        const float length = glm::length(normal);
        // A vertex that no triangle uses, or whose faces cancel out, has no direction; pointing it
        // up avoids a division by zero.
        normal = length > 0 ? normal / length : glm::vec3(0, 1, 0);
    }
}

}  // namespace

// The first point replaces the inverted default box. Merging it instead would let the default in:
// x = 5 with min 1 and max -1 would give a box from 1 to 5.
void Bounds::Add(glm::vec3 point) {
    if (Empty()) {
        min = max = point;
    } else {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    Bounds result;
    if (Empty()) {
        return result;
    }
    // The three low bits pick a side per axis: corner 5 (binary 101) is max.x, min.y, max.z. All
    // eight are needed, since a rotation can make any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point((corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y,
                              (corner & 4) != 0 ? max.z : min.z);
        result.Add(glm::vec3(matrix * glm::vec4(point, 1.0f)));
    }
    return result;
}

std::shared_ptr<const Mesh> Mesh::Create(MeshData data, std::string& error) {
    const auto count = data.positions.size();
    const auto sized = [count](std::size_t size) { return size == 0 || size == count; };
    if (!sized(data.normals.size()) || !sized(data.uvs.size()) || !sized(data.colors.size()) ||
        !sized(data.joints.size()) || !sized(data.weights.size())) {
        error = "vertex attributes of different lengths";
        return nullptr;
    }
    if (data.joints.empty() != data.weights.empty()) {
        error = "joints without weights or weights without joints";
        return nullptr;
    }
    if (data.indices.size() % 3 != 0) {
        error = fmt::format("{} indices do not make whole triangles", data.indices.size());
        return nullptr;
    }
    for (const auto index : data.indices) {
        if (index >= count) {
            error = fmt::format("index {} out of range for {} vertices", index, count);
            return nullptr;
        }
    }
    if (data.subMeshes.empty()) {
        data.subMeshes.push_back({0, static_cast<std::uint32_t>(data.indices.size())});
    }
    for (const auto& sub : data.subMeshes) {
        // The sum is taken in 64 bits: in 32 bits a first index of 4294967295 plus 3 would wrap to
        // 2 and pass.
        if (sub.indexCount % 3 != 0 || std::uint64_t{sub.firstIndex} + sub.indexCount > data.indices.size()) {
            error = fmt::format("sub-mesh at {} of {} indices lies outside the {} indices", sub.firstIndex,
                                sub.indexCount, data.indices.size());
            return nullptr;
        }
    }
    // A single NaN or infinity would spread into the boxes and into computed normals, so even
    // unused vertices are checked.
    for (const auto& position : data.positions) {
        if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
            error = "a vertex position is not a finite number";
            return nullptr;
        }
    }
    if (data.normals.empty()) {
        ComputeNormals(data);
    }
    // The constructor is private, out of reach of `make_shared`. The pointer is non-const until it
    // is returned, which lets the steps below fill in the derived members.
    std::shared_ptr<Mesh> mesh(new Mesh(std::move(data)));
    auto& own = mesh->_data;
    for (std::size_t index = 0; index < own.weights.size(); ++index) {
        auto& weight = own.weights[index];
        // Negative weights count as zero. After that (2, 2, 0, 0) becomes (0.5, 0.5, 0, 0), and a
        // sum that is zero or not finite gives the whole vertex to the joint in its first slot.
        weight = glm::max(weight, glm::vec4(0.0f));
        const float sum = weight.x + weight.y + weight.z + weight.w;
        weight = sum > 0 && std::isfinite(sum) ? weight / sum : glm::vec4(1, 0, 0, 0);
        for (int slot = 0; slot < 4; ++slot) {
            if (weight[slot] > 0) {
                // Slots without weight are passed over, so a stray joint index in one does not
                // raise the number of joints a skin must have.
                mesh->_jointCount = std::max(mesh->_jointCount, int{own.joints[index][slot]} + 1);
            }
        }
    }
    for (const auto& position : own.positions) {
        mesh->_bounds.Add(position);
    }
    if (!own.joints.empty()) {
        // Each weighted joint lies below `_jointCount`, which keeps the lookups below in range;
        // the maximum leaves one empty box for a skinned mesh without vertices.
        mesh->_jointBounds.resize(static_cast<std::size_t>(std::max(mesh->_jointCount, 1)));
        for (std::size_t index = 0; index < own.positions.size(); ++index) {
            for (int slot = 0; slot < 4; ++slot) {
                if (own.weights[index][slot] > 0) {
                    mesh->_jointBounds[own.joints[index][slot]].Add(own.positions[index]);
                }
            }
        }
    }
    for (const auto& sub : own.subMeshes) {
        std::pair<std::uint32_t, std::uint32_t> range{0, 0};
        // An empty sub-mesh keeps the range 0, 0: `minmax_element` would return the end iterator,
        // which must not be read.
        if (sub.indexCount > 0) {
            const auto first = own.indices.begin() + sub.firstIndex;
            const auto [low, high] = std::minmax_element(first, first + sub.indexCount);
            range = {*low, *high};
        }
        mesh->_vertexRanges.push_back(range);
    }
    return mesh;
}

Mesh::~Mesh() {
    Detail::ReleaseGl(Detail::GlKind::VertexArray, _vertexArray, _generation);
    Detail::ReleaseGl(Detail::GlKind::Buffer, _vertexBuffer, _generation);
    Detail::ReleaseGl(Detail::GlKind::Buffer, _indexBuffer, _generation);
}

void Mesh::Bind() const {
    // Names of another generation belong to a renderer that has been replaced, so they are simply
    // overwritten below, not deleted.
    if (_generation == Detail::GlGeneration() && _vertexArray != 0) {
        glBindVertexArray(_vertexArray);
        return;
    }
    std::vector<GpuVertex> vertices(_data.positions.size());
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        auto& vertex = vertices[index];
        std::memcpy(vertex.position, &_data.positions[index], sizeof vertex.position);
        std::memcpy(vertex.normal, &_data.normals[index], sizeof vertex.normal);
        const auto uv = _data.uvs.empty() ? glm::vec2(0.0f) : _data.uvs[index];
        vertex.uv[0] = uv.x;
        vertex.uv[1] = uv.y;
        const auto color = _data.colors.empty() ? glm::vec4(1.0f) : _data.colors[index];
        for (int component = 0; component < 4; ++component) {
            vertex.color[component] = Byte(color[component]);
        }
        const auto joints = _data.joints.empty() ? glm::u16vec4(0) : _data.joints[index];
        const auto weights = _data.weights.empty() ? glm::vec4(1, 0, 0, 0) : _data.weights[index];
        for (int slot = 0; slot < 4; ++slot) {
            vertex.joints[slot] = joints[slot];
            vertex.weights[slot] = weights[slot];
        }
    }
    _generation = Detail::GlGeneration();
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records the element buffer bound while it is itself bound, so this has to
    // follow `glBindVertexArray`. The plain array buffer is recorded by each attribute call
    // instead.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_data.indices.size() * sizeof(std::uint32_t)),
                 _data.indices.data(), GL_STATIC_DRAW);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    constexpr auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE maps the bytes 0 to 255 back to 0 to 1 for the shader.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(4);
    // The integer variant hands joint numbers to the shader as integers; the plain call would
    // convert them to floats.
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, stride, at(offsetof(GpuVertex, joints)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, weights)));
}

}  // namespace Ulvane::Platform
