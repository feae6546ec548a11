/*
 * Builds five fixed shapes as vertex and index lists and hands each out as one shared mesh. The
 * data functions fill a MeshData, Make passes it to Mesh::Create, and a function-local static in
 * each accessor keeps the result, so a shape is built on first use, once even when threads race,
 * and shared from then on. Triangles are wound so that the cross product of the two edges leaving
 * their first corner points along the outward normal.
 */
#include "platform/render/Primitives.h"

#include "platform/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace Ulvane::Platform {

namespace {

std::shared_ptr<const Mesh> Make(MeshData data) {
    std::string error;
    return Mesh::Create(std::move(data), error);
}

// A rectangle with corners at `origin`, `origin + across` and `origin + up`; its front faces
// along across × up.
void AddFace(MeshData& data, glm::vec3 origin, glm::vec3 across, glm::vec3 up) {
    const auto first = static_cast<std::uint32_t>(data.positions.size());
    const auto normal = glm::normalize(glm::cross(across, up));
    const glm::vec3 corners[] = {origin, origin + across, origin + across + up, origin + up};
    const glm::vec2 uvs[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int index = 0; index < 4; ++index) {
        data.positions.push_back(corners[index]);
        data.normals.push_back(normal);
        data.uvs.push_back(uvs[index]);
    }
    // Two triangles that share the diagonal from corner 0 to corner 2. `first` shifts them past
    // the vertices already there: the cube's second face starts at 4 and uses 4, 5, 6 and 4, 6, 7.
    for (const std::uint32_t corner : {0U, 1U, 2U, 0U, 2U, 3U}) {
        data.indices.push_back(first + corner);
    }
}

// Corners are not shared between faces, as each face needs its own normal and uvs: 6 × 4 = 24
// vertices and 36 indices.
MeshData CubeData() {
    MeshData data;
    const float h = 0.5f;
    // For each face: the corner at its lower left seen from outside, then across and up.
    AddFace(data, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0});  // -x
    AddFace(data, {h, -h, h}, {0, 0, -1}, {0, 1, 0});   // +x
    AddFace(data, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1});  // -y
    AddFace(data, {-h, h, h}, {1, 0, 0}, {0, 0, -1});   // +y
    AddFace(data, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0});  // -z
    AddFace(data, {-h, -h, h}, {1, 0, 0}, {0, 1, 0});   // +z
    return data;
}

MeshData SphereData() {
    MeshData data;
    constexpr int Segments = 24, Rings = 16;
    for (int ring = 0; ring <= Rings; ++ring) {
        const float v = static_cast<float>(ring) / Rings;
        const float polar = v * glm::pi<float>();
        // Runs to the end value itself: the column at u = 1 repeats the positions of u = 0, so the
        // texture does not run backwards across the last segment. That makes 17 rows of 25
        // vertices, 425 in all.
        for (int segment = 0; segment <= Segments; ++segment) {
            const float u = static_cast<float>(segment) / Segments;
            const float azimuth = u * glm::two_pi<float>();
            const glm::vec3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                   std::sin(polar) * std::sin(azimuth));
            data.positions.push_back(normal * 0.5f);
            data.normals.push_back(normal);
            data.uvs.emplace_back(u, v);
        }
    }
    for (int ring = 0; ring < Rings; ++ring) {
        for (int segment = 0; segment < Segments; ++segment) {
            // `b` lies one ring below `a`: ring 1, segment 0 gives a = 25 and b = 50. At the poles
            // one triangle of each pair shrinks to practically no area, as a whole ring of
            // vertices sits on one point there.
            const auto a = static_cast<std::uint32_t>(ring * (Segments + 1) + segment);
            const auto b = a + Segments + 1;
            for (const auto index : {a, a + 1, b, a + 1, b + 1, b}) {
                data.indices.push_back(index);
            }
        }
    }
    return data;
}

MeshData CylinderData() {
    MeshData data;
    constexpr int Segments = 24;
    for (int segment = 0; segment <= Segments; ++segment) {
        const float u = static_cast<float>(segment) / Segments;
        const float azimuth = u * glm::two_pi<float>();
        const glm::vec3 normal(std::cos(azimuth), 0, std::sin(azimuth));
        // Bottom first, then top: the pair for segment 3 sits at indices 6 and 7. The index loop
        // below relies on this order.
        for (const float y : {-1.0f, 1.0f}) {
            data.positions.push_back(normal * 0.5f + glm::vec3(0, y, 0));
            data.normals.push_back(normal);
            data.uvs.emplace_back(u, y < 0 ? 1.0f : 0.0f);
        }
    }
    for (std::uint32_t segment = 0; segment < Segments; ++segment) {
        const auto a = segment * 2;
        for (const auto index : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) {
            data.indices.push_back(index);
        }
    }
    for (const float y : {-1.0f, 1.0f}) {
        const auto centre = static_cast<std::uint32_t>(data.positions.size());
        data.positions.emplace_back(0, y, 0);
        // y serves as the normal too, which has length 1 only because the caps sit at ±1; another
        // height would need a separate normal.
        data.normals.emplace_back(0, y, 0);
        data.uvs.emplace_back(0.5f, 0.5f);
        for (int segment = 0; segment <= Segments; ++segment) {
            const float azimuth = static_cast<float>(segment) / Segments * glm::two_pi<float>();
            data.positions.emplace_back(0.5f * std::cos(azimuth), y, 0.5f * std::sin(azimuth));
            data.normals.emplace_back(0, y, 0);
            data.uvs.emplace_back(0.5f + 0.5f * std::cos(azimuth), 0.5f + 0.5f * std::sin(azimuth));
        }
        for (std::uint32_t segment = 0; segment < Segments; ++segment) {
            const auto a = centre + 1 + segment;
            // The rim runs the same way round on both caps, so the top one swaps two indices to
            // face up.
            if (y > 0) {
                data.indices.insert(data.indices.end(), {centre, a + 1, a});
            } else {
                data.indices.insert(data.indices.end(), {centre, a, a + 1});
            }
        }
    }
    return data;
}

MeshData PlaneData() {
    MeshData data;
    AddFace(data, {-5, 0, -5}, {0, 0, 10}, {10, 0, 0});
    return data;
}

MeshData QuadData() {
    MeshData data;
    // across × up is -x × +y = -z, so the front faces a camera at -z.
    AddFace(data, {0.5f, -0.5f, 0}, {-1, 0, 0}, {0, 1, 0});
    // Seen from a camera at -z looking along +z, +x is to the right: mirror the texture.
    for (auto& uv : data.uvs) {
        uv.x = 1 - uv.x;
    }
    return data;
}

}  // namespace

std::shared_ptr<const Mesh> Primitives::Cube() {
    static const auto mesh = Make(CubeData());
    return mesh;
}

std::shared_ptr<const Mesh> Primitives::Sphere() {
    static const auto mesh = Make(SphereData());
    return mesh;
}

std::shared_ptr<const Mesh> Primitives::Cylinder() {
    static const auto mesh = Make(CylinderData());
    return mesh;
}

std::shared_ptr<const Mesh> Primitives::Plane() {
    static const auto mesh = Make(PlaneData());
    return mesh;
}

std::shared_ptr<const Mesh> Primitives::Quad() {
    static const auto mesh = Make(QuadData());
    return mesh;
}

// The match is exact and case-sensitive; any other name gives null. Only the mesh asked for is
// built.
std::shared_ptr<const Mesh> Primitives::Named(std::string_view name) {
    if (name == "cube") {
        return Cube();
    }
    if (name == "sphere") {
        return Sphere();
    }
    if (name == "cylinder") {
        return Cylinder();
    }
    if (name == "plane") {
        return Plane();
    }
    if (name == "quad") {
        return Quad();
    }
    return nullptr;
}

}  // namespace Ulvane::Platform
