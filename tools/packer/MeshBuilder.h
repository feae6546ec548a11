#pragma once
#include "GlbWriter.h"

#include <functional>

namespace Ulvane::Packer {

// Builds smooth triangle meshes from parametric surfaces: each surface is a grid of points,
// turned to face away from a point inside it and shaded with normals averaged over the
// points that coincide, so that seams and poles stay smooth.
class MeshBuilder {
public:
    struct Vertex {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        glm::vec2 uv{0.0f};
        glm::vec4 color{1.0f};
        glm::u16vec4 joints{0};
        glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
        float along = 0;       // place along the surface, as its point gave it
        glm::vec2 grid{0.0f};  // (u, v) on its surface
    };
    // Point (u, v) of a surface, both from 0 to 1; u goes around (the seam is repeated). The
    // fourth component is the point's place along the surface, kept as `along`.
    using Point = std::function<glm::vec4(float u, float v)>;
    // A point inside the surface near (u, v), that its faces turn away from.
    using Inside = std::function<glm::vec3(float u, float v)>;

    // Adds a `columns` by `rows` grid and returns the index of its first vertex; its vertices
    // run to the end of `vertices`.
    std::size_t Surface(int columns, int rows, const Point& at, const Inside& inside);

    // One primitive of everything added.
    GlbDocument::Primitive Finish(bool skinned, bool uvs, int material) const;
    std::size_t TriangleCount() const { return indices.size() / 3; }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace Ulvane::Packer
