/*
 * Builds a mesh in passes that each lean on the one before: points, faces, winding, then normals.
 * Repeated Surface calls append to the same two public lists, and each pass starts from the sizes
 * noted on entry, so surfaces added earlier stay as they were. Finish copies what has gathered
 * into a primitive and leaves the builder unchanged, so it can be called again with other flags.
 */
#include "MeshBuilder.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <map>
#include <tuple>

namespace Ulvane::Packer {

// Both counts must be at least 1, since the grid coordinates are divided by them.
std::size_t MeshBuilder::Surface(int columns, int rows, const Point& at, const Inside& inside) {
    const auto first = vertices.size();
    const auto firstIndex = indices.size();
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            Vertex vertex;
            vertex.grid = {static_cast<float>(column) / static_cast<float>(columns),
                           static_cast<float>(row) / static_cast<float>(rows)};
            const auto point = at(vertex.grid.x, vertex.grid.y);
            vertex.position = glm::vec3(point);
            vertex.along = point.w;
            vertices.push_back(vertex);
        }
    }
    // A row holds columns + 1 points because the seam is repeated: with 4 columns, row 1 column 2
    // is 1 * 5 + 2 = 7 past `first`.
    const auto index = [&](int row, int column) {
        return static_cast<std::uint32_t>(first + static_cast<std::size_t>(row * (columns + 1) + column));
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t a = index(row, column);
            const std::uint32_t b = index(row, column + 1);
            const std::uint32_t c = index(row + 1, column + 1);
            const std::uint32_t d = index(row + 1, column);
            // The two triangles share the diagonal a-c. Where row 0 is a pole, a and b coincide,
            // so the first is dropped and the second still closes the cell.
            for (const auto& [p, q, r] : {std::tuple{a, b, c}, std::tuple{a, c, d}}) {
                const auto cross = glm::cross(vertices[q].position - vertices[p].position,
                                              vertices[r].position - vertices[p].position);
                if (glm::length(cross) < 1e-12f) {
                    continue;  // collapsed at a pole
                }
                indices.insert(indices.end(), {p, q, r});
            }
        }
    }
    // Faces turned by the majority, so that a surface wound either way comes out right.
    float outward = 0;
    // Each face has one vote whatever its area, and a tie keeps the winding. This must come before
    // the normals, because swapping two corners reverses the cross product.
    for (auto i = firstIndex; i < indices.size(); i += 3) {
        const auto& p = vertices[indices[i]].position;
        const auto cross = glm::cross(vertices[indices[i + 1]].position - p, vertices[indices[i + 2]].position - p);
        const auto& grid = vertices[indices[i]].grid;
        outward += glm::dot(cross, p - inside(grid.x, grid.y)) > 0 ? 1.0f : -1.0f;
    }
    if (outward < 0) {
        for (auto i = firstIndex; i < indices.size(); i += 3) {
            std::swap(indices[i + 1], indices[i + 2]);
        }
    }
    // Normals summed over faces, then over the points that coincide.
    std::vector<glm::vec3> sums(vertices.size() - first, glm::vec3(0.0f));
    // The cross product is not normalized: its length is twice the face's area, so larger faces
    // weigh more.
    for (auto i = firstIndex; i < indices.size(); i += 3) {
        const auto& p = vertices[indices[i]].position;
        const auto cross = glm::cross(vertices[indices[i + 1]].position - p, vertices[indices[i + 2]].position - p);
        for (int corner = 0; corner < 3; ++corner) {
            sums[indices[i + static_cast<std::size_t>(corner)] - first] += cross;
        }
    }
    // Positions match when they round to the same 1e-5 step. Only this call's vertices go in, so
    // two surfaces that touch are not smoothed into each other.
    std::map<std::tuple<long, long, long>, glm::vec3> welded;
    const auto key = [](glm::vec3 p) {
        return std::tuple{std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f)};
    };
    for (auto i = first; i < vertices.size(); ++i) {
        welded[key(vertices[i].position)] += sums[i - first];
    }
    for (auto i = first; i < vertices.size(); ++i) {
        const auto sum = welded[key(vertices[i].position)];
        // A vertex whose faces all collapsed or cancel out has no direction to normalize, so it
        // points up.
        vertices[i].normal = glm::length(sum) > 0 ? glm::normalize(sum) : glm::vec3(0, 1, 0);
    }
    return first;
}

GlbDocument::Primitive MeshBuilder::Finish(bool skinned, bool uvs, int material) const {
    GlbDocument::Primitive primitive;
    primitive.material = material;
    primitive.indices = indices;
    for (const auto& vertex : vertices) {
        primitive.positions.push_back(vertex.position);
        primitive.normals.push_back(vertex.normal);
        primitive.colors.push_back(vertex.color);
        // Lists that are not asked for stay empty; those that are filled run parallel to the
        // positions.
        if (uvs) {
            primitive.uvs.push_back(vertex.uv);
        }
        if (skinned) {
            primitive.joints.push_back(vertex.joints);
            primitive.weights.push_back(vertex.weights);
        }
    }
    return primitive;
}

}  // namespace Ulvane::Packer
