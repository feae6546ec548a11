#pragma once
#include <glm/gtc/type_precision.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane::Platform {

// An axis-aligned box; empty when `min` exceeds `max`.
struct Bounds {
    glm::vec3 min{1.0f};
    glm::vec3 max{-1.0f};
    bool Empty() const { return min.x > max.x; }
    void Add(glm::vec3 point);
    // The box around this one's corners moved by `matrix`.
    Bounds Transformed(const glm::mat4& matrix) const;
};

// The vertices of a mesh as given. Every attribute array is empty or as long as `positions`;
// `joints` and `weights` come together and make the mesh skinned. Triangles are index triples
// whose cross product (b - a) × (c - a) points out of the front face.
struct MeshData {
    struct SubMesh {
        std::uint32_t firstIndex = 0;  // into `indices`
        std::uint32_t indexCount = 0;  // a multiple of 3
    };
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // computed from the triangles when empty
    std::vector<glm::vec2> uvs;      // 0,0 at the top left of a texture
    std::vector<glm::vec4> colors;   // straight RGBA from 0 to 1; white when empty
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;  // normalised on creation; all zero means joint 0 alone
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // one per material; the whole index list when empty
};

// Triangles ready to draw: checked vertex data and its box, uploaded to the GPU on first
// draw. Immutable once made, so any number of renderers may share it; any thread may
// destroy it.
class Mesh {
public:
    // The mesh, or null with the reason in `error` (mismatched arrays, an index out of range,
    // a sub-mesh past the indices, a count that is not a multiple of 3).
    static std::shared_ptr<const Mesh> Create(MeshData data, std::string& error);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const MeshData& Data() const { return _data; }
    bool Skinned() const { return !_data.joints.empty(); }
    // The highest joint index that a weighted vertex uses, plus one; 0 when not skinned.
    int JointCount() const { return _jointCount; }
    const Bounds& LocalBounds() const { return _bounds; }
    // By joint index: the box, in the bind pose, of the vertices that joint moves (empty for
    // joints that move none). Empty when not skinned. A skinned vertex is a weighted mean of its joints' matrices
    // applied to it, so the joints' boxes moved by their matrices hold the posed mesh.
    const std::vector<Bounds>& JointBounds() const { return _jointBounds; }
    // The lowest and highest vertex index that sub-mesh `index` uses.
    std::pair<std::uint32_t, std::uint32_t> VertexRange(std::size_t index) const { return _vertexRanges[index]; }
    std::size_t TriangleCount() const { return _data.indices.size() / 3; }

    // For the renderer: binds the vertex array, uploading it first when needed. Needs the
    // renderer's context current.
    void Bind() const;

private:
    explicit Mesh(MeshData data) : _data(std::move(data)) {}

    MeshData _data;
    Bounds _bounds;
    std::vector<Bounds> _jointBounds;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _vertexRanges;  // by sub-mesh
    int _jointCount = 0;
    mutable unsigned _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0;
    mutable std::uint64_t _generation = 0;
};

}  // namespace Ulvane::Platform
