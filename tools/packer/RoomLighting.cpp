/*
 * Builds the floor, stage, wall and audience models with the room's light worked into their vertex
 * colours, and returns each as one written model document. The shape helpers lay out points,
 * normals and triangles in the file's axes without caring which way the triangles wind. Bake then
 * replaces the colours with what Lit computes from the shared ambient colour and light list. Parts
 * are joined by Merged where a model has several, and Document turns the triangles outward and
 * wraps the result. Shapes therefore have to be in their final place before they are baked.
 */
#include "RoomLighting.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace Ulvane::Packer {
namespace {

constexpr float Pi = 3.14159265f;

// Model files are right-handed, the room left-handed: x is mirrored between them.
glm::vec3 InRoom(glm::vec3 value) {
    // The mirror is its own inverse, so the same call takes file points to the room in Bake and
    // room points to the file in Audience. It suits normals as well, since it only flips a sign.
    return {-value.x, value.y, value.z};
}

// Positions, normals and colours are appended side by side, so every part must bring one normal
// and one colour per position; a part without colours would shift those of all later parts.
GlbDocument::Primitive Merged(const std::vector<GlbDocument::Primitive>& parts) {
    GlbDocument::Primitive merged{.material = 0};
    for (const auto& part : parts) {
        // Each part counts its vertices from 0, so its indices move up by what is already stored:
        // after a stage top of 385 vertices, index 0 of the side becomes 385.
        const auto first = static_cast<std::uint32_t>(merged.positions.size());
        merged.positions.insert(merged.positions.end(), part.positions.begin(), part.positions.end());
        merged.normals.insert(merged.normals.end(), part.normals.begin(), part.normals.end());
        merged.colors.insert(merged.colors.end(), part.colors.begin(), part.colors.end());
        for (const auto index : part.indices) {
            merged.indices.push_back(first + index);
        }
    }
    return merged;
}

// Turns every triangle to face the way its first corner's normal points, counter-clockwise
// from outside as the file wants; the shapes here are convex where it matters.
void FaceOut(GlbDocument::Primitive& primitive) {
    const auto& p = primitive.positions;
    for (std::size_t index = 0; index + 2 < primitive.indices.size(); index += 3) {
        auto* triangle = &primitive.indices[index];
        const auto normal = primitive.normals[triangle[0]];
        // Triangles with no area, such as those at the tip of an ellipsoid that starts at angle 0,
        // give a product of 0 and stay as they are.
        if (glm::dot(glm::cross(p[triangle[1]] - p[triangle[0]], p[triangle[2]] - p[triangle[0]]), normal) < 0) {
            std::swap(triangle[1], triangle[2]);
        }
    }
}

// Wraps one primitive as a single mesh on a single node. The material is unlit because the colours
// already hold the light; shading them again would count it twice. FaceOut needs the normals, so
// they must be filled in by now.
std::string Document(const std::string& name, GlbDocument::Primitive primitive) {
    FaceOut(primitive);
    GlbDocument document;
    document.materials.push_back({.name = name, .unlit = true});
    primitive.material = 0;
    document.meshes = {{name, {std::move(primitive)}}};
    document.nodes = {{.name = name, .mesh = 0}};
    return document.Write();
}

// A grid of points `at(u, v)` (u and v from the lists), facing `normal`.
GlbDocument::Primitive Grid(const std::vector<float>& us, const std::vector<float>& vs,
                            const std::function<glm::vec3(float, float)>& at, glm::vec3 normal) {
    GlbDocument::Primitive grid;
    for (const float v : vs) {
        for (const float u : us) {
            grid.positions.push_back(at(u, v));
            grid.normals.push_back(normal);
        }
    }
    const auto columns = static_cast<std::uint32_t>(us.size());
    for (std::uint32_t row = 0; row + 1 < vs.size(); ++row) {
        for (std::uint32_t column = 0; column + 1 < columns; ++column) {
            const auto a = row * columns + column;
            const auto b = a + columns;
            // Two triangles per cell. Their winding does not follow `normal`; FaceOut settles that
            // later.
            grid.indices.insert(grid.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    return grid;
}

// From `low` to `high` in steps of about `step`, both ends included.
std::vector<float> Steps(float low, float high, float step) {
    // Rounding up keeps the real step at or below `step`: a width of 5.5 with step 1 gives 6
    // intervals of about 0.92 and 7 values. At least one interval is made, so both ends are
    // present even when they coincide.
    const int count = std::max(1, static_cast<int>(std::ceil((high - low) / step)));
    std::vector<float> values;
    for (int index = 0; index <= count; ++index) {
        values.push_back(low + (high - low) * static_cast<float>(index) / static_cast<float>(count));
    }
    return values;
}

// Coarse steps out to ±`half`, fine ones between `near` and `far`.
std::vector<float> Lines(float half, float near, float far) {
    // `half` must reach beyond both `near` and `far`, or the values would run backwards and the
    // grid would fold over itself. With 20, -8 and 8 this gives 6 coarse values, 17 fine ones and
    // 6 coarse ones.
    auto values = Steps(-half, near, 2.0f);
    // `near` comes again as the first value of the middle part, just as `far` is skipped in the
    // outer part; a repeated value would make a row of cells without area.
    values.pop_back();
    const auto middle = Steps(near, far, 1.0f);
    values.insert(values.end(), middle.begin(), middle.end());
    const auto outer = Steps(far, half, 2.0f);
    values.insert(values.end(), outer.begin() + 1, outer.end());
    return values;
}

// Part of an ellipsoid, from polar angle `top` down to `bottom` (radians from straight up),
// in `around` by `rings` faces, smooth.
GlbDocument::Primitive Ellipsoid(glm::vec3 centre, glm::vec3 radii, float top, float bottom, int around, int rings) {
    GlbDocument::Primitive part;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = top + (bottom - top) * static_cast<float>(ring) / static_cast<float>(rings);
        // The last step repeats the first one's place, so a ring holds `around` + 1 vertices, and
        // the index stride below has to match.
        for (int step = 0; step <= around; ++step) {
            const float azimuth = 2 * Pi * static_cast<float>(step) / static_cast<float>(around);
            const glm::vec3 unit{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth)};
            part.positions.push_back(centre + unit * radii);
            // Dividing by the radii keeps the normal square to a stretched surface; the bare unit
            // direction would be right only for a sphere.
            part.normals.push_back(glm::normalize(unit / radii));
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int step = 0; step < around; ++step) {
            const auto a = static_cast<std::uint32_t>(ring * (around + 1) + step);
            const auto b = a + static_cast<std::uint32_t>(around) + 1;
            part.indices.insert(part.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    return part;
}

// A thin upright cylinder with its top, all in one colour (a glowing stick).
GlbDocument::Primitive Stick(glm::vec3 centre, float radius, float half, glm::vec4 colour) {
    constexpr int Sides = 6;
    GlbDocument::Primitive stick;
    for (int side = 0; side <= Sides; ++side) {
        const float angle = 2 * Pi * static_cast<float>(side) / Sides;
        const glm::vec3 out{std::cos(angle), 0, std::sin(angle)};
        for (const float y : {-half, half}) {
            stick.positions.push_back(centre + out * radius + glm::vec3(0, y, 0));
            stick.normals.push_back(out);
        }
    }
    for (std::uint32_t side = 0; side < Sides; ++side) {
        const auto a = side * 2;
        stick.indices.insert(stick.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    // The top gets its own six vertices, after the 14 of the sides, because its normals point up
    // and not outward. The bottom stays open.
    const auto top = static_cast<std::uint32_t>(stick.positions.size());
    for (int side = 0; side < Sides; ++side) {
        const float angle = 2 * Pi * static_cast<float>(side) / Sides;
        stick.positions.push_back(centre + glm::vec3(std::cos(angle) * radius, half, std::sin(angle) * radius));
        stick.normals.emplace_back(0, 1, 0);
    }
    for (std::uint32_t side = 1; side + 1 < Sides; ++side) {
        stick.indices.insert(stick.indices.end(), {top, top + side + 1, top + side});
    }
    stick.colors.assign(stick.positions.size(), colour);
    return stick;
}

}  // namespace

glm::vec3 RoomLighting::Lit(glm::vec3 colour, glm::vec3 position, glm::vec3 normal) const {
    const glm::vec3 n = glm::normalize(normal);
    glm::vec3 light = ambient;
    for (const auto& source : lights) {
        // For a point light `place` is a position; otherwise it is the direction the light
        // travels, negated here to point back at the source.
        glm::vec3 toLight = source.point ? source.place - position : -source.place;
        const float distance = glm::length(toLight);
        // The lower bound avoids dividing by zero when a vertex lies exactly on a point light.
        toLight /= std::max(distance, 0.0001f);
        // Falls in a straight line to 0 at `range` and is squared below: at half the range a light
        // shining straight on adds a quarter of its colour. Other lights do not fade.
        const float reach = source.point ? std::clamp(1 - distance / source.range, 0.0f, 1.0f) : 1.0f;
        light += source.colour * (std::max(glm::dot(n, toLight), 0.0f) * reach * reach);
    }
    return glm::clamp(colour * light, 0.0f, 1.0f);
}

// Lights are given in the room's axes, so position and normal are mirrored for the calculation
// only; the stored geometry keeps the file's axes. Old colours are dropped, and alpha is 1.
void RoomLighting::Bake(GlbDocument::Primitive& primitive, glm::vec3 colour) const {
    primitive.colors.clear();
    for (std::size_t index = 0; index < primitive.positions.size(); ++index) {
        primitive.colors.emplace_back(Lit(colour, InRoom(primitive.positions[index]), InRoom(primitive.normals[index])),
                                      1.0f);
    }
}

std::string RoomLighting::Floor(glm::vec3 colour, float half) const {
    // The stage camera looks at the middle of the hall from before it; the light's pools
    // there need vertices close enough to keep their shape.
    auto floor =
        Grid(Lines(half, -8, 8), Lines(half, -12, 8), [](float x, float z) { return glm::vec3(x, 0, z); }, {0, 1, 0});
    Bake(floor, colour);
    return Document("floor", std::move(floor));
}

// `centre` lies at the foot of the stage, with the top `height` above it; radii.x runs along x and
// radii.y along z. Both radii must be non-zero, as the side normals divide by them. No underside
// is made.
std::string RoomLighting::Stage(glm::vec3 centre, glm::vec2 radii, float height, glm::vec3 colour) const {
    constexpr int Segments = 48, Rings = 8;
    GlbDocument::Primitive top;
    top.positions.push_back(centre + glm::vec3(0, height, 0));
    top.normals.emplace_back(0, 1, 0);
    for (int ring = 1; ring <= Rings; ++ring) {
        const float share = static_cast<float>(ring) / Rings;
        for (int segment = 0; segment < Segments; ++segment) {
            const float angle = 2 * Pi * static_cast<float>(segment) / Segments;
            top.positions.push_back(
                centre + glm::vec3(std::cos(angle) * radii.x * share, height, std::sin(angle) * radii.y * share));
            top.normals.emplace_back(0, 1, 0);
        }
    }
    // Vertex 0 is the middle, so ring 1 starts at 1 and ring 2 at 49. The inner rings also give
    // the light points to vary over between middle and rim.
    const auto ringStart = [](int ring) { return static_cast<std::uint32_t>(1 + (ring - 1) * Segments); };
    for (std::uint32_t segment = 0; segment < Segments; ++segment) {
        // Wraps the last segment back to the first, so the top needs no doubled seam vertices.
        const auto next = (segment + 1) % Segments;
        top.indices.insert(top.indices.end(), {0, ringStart(1) + next, ringStart(1) + segment});
        for (int ring = 1; ring < Rings; ++ring) {
            const auto a = ringStart(ring), b = ringStart(ring + 1);
            top.indices.insert(top.indices.end(),
                               {a + segment, a + next, b + segment, a + next, b + next, b + segment});
        }
    }
    // The side has its own rim vertices: sharing those of the top would give one normal to both
    // and blur the edge and its light.
    GlbDocument::Primitive side;
    for (int segment = 0; segment <= Segments; ++segment) {
        const float angle = 2 * Pi * static_cast<float>(segment) / Segments;
        const glm::vec3 out{std::cos(angle), 0, std::sin(angle)};
        // A stretched circle's normals lean the other way: they scale by the inverse radii.
        const glm::vec3 normal = glm::normalize(glm::vec3(out.x / radii.x, 0, out.z / radii.y));
        for (const float y : {0.0f, height}) {
            side.positions.push_back(centre + glm::vec3(out.x * radii.x, y, out.z * radii.y));
            side.normals.push_back(normal);
        }
    }
    for (std::uint32_t segment = 0; segment < Segments; ++segment) {
        const auto a = segment * 2;
        side.indices.insert(side.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    Bake(top, colour);
    Bake(side, colour);
    return Document("stage", Merged({top, side}));
}

// `centre` is the middle of the wall, not its foot, and the front faces -z. Points at most 1 apart
// let the light vary across the surface.
std::string RoomLighting::Wall(glm::vec3 centre, glm::vec2 size, glm::vec3 colour) const {
    auto wall = Grid(Steps(-size.x / 2, size.x / 2, 1), Steps(-size.y / 2, size.y / 2, 1),
                     [centre](float x, float y) { return centre + glm::vec3(x, y, 0); }, {0, 0, -1});
    Bake(wall, colour);
    return Document("wall", std::move(wall));
}

std::string RoomLighting::Audience(const std::vector<Fan>& fans) const {
    std::vector<GlbDocument::Primitive> parts;
    for (const auto& fan : fans) {
        // In the file's axes a turn about y goes the other way.
        const glm::mat4 place = glm::translate(glm::mat4(1.0f), InRoom(fan.position)) *
                                glm::mat4_cast(glm::angleAxis(glm::radians(-fan.turn), glm::vec3(0, 1, 0))) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(fan.scale));
        // Normals take the turn alone: moving them would be wrong, and the scale is the same on
        // all axes, so it does not change their direction.
        const glm::mat3 turn = glm::mat3_cast(glm::angleAxis(glm::radians(-fan.turn), glm::vec3(0, 1, 0)));
        const auto placed = [&](GlbDocument::Primitive part, glm::vec3 colour, bool lit) {
            for (auto& position : part.positions) {
                position = glm::vec3(place * glm::vec4(position, 1.0f));
            }
            for (auto& normal : part.normals) {
                normal = turn * normal;
            }
            // Baking comes after placing, because the light depends on where the fan stands. The
            // stick skips it and keeps the colours it was built with, so its colour argument is
            // unused.
            if (lit) {
                Bake(part, colour);
            }
            parts.push_back(std::move(part));
        };
        // The body is cut where the row before hides it, the head where the hair covers it.
        placed(Ellipsoid({0, 0.42f, 0}, {0.3f, 0.5f, 0.26f}, 0, std::acos(-0.2f), 12, 6), fan.clothes, true);
        // The skin starts 55 degrees from the top, at a height of about 1.21, and ends near 0.88,
        // just inside the body, whose top is at 0.92.
        placed(Ellipsoid({0, 1.08f, 0}, glm::vec3(0.23f), 55 * Pi / 180, 150 * Pi / 180, 12, 4), {0.98f, 0.8f, 0.66f},
               true);
        // The hair reaches down to about 1.18, a little below the upper edge of the skin, so no
        // gap shows between them. It is a darker shade of the clothes.
        placed(Ellipsoid({0, 1.13f, 0.02f}, {0.245f, 0.21f, 0.245f}, 0, std::acos(0.25f), 12, 4), fan.clothes * 0.4f,
               true);
        // A glowing stick shows its colour and as much again of its glow.
        const glm::vec4 glow(glm::min(fan.glow * 2.0f, glm::vec3(1.0f)), 1.0f);
        // The offset is written in the room's axes and mirrored into the file's, then turned and
        // scaled with the fan. A glow of 0.3, 0.6, 0.1 is stored as 0.6, 1, 0.2.
        placed(Stick(InRoom({0.34f, fan.stick, 0}), 0.03f, 0.22f, glow), {}, false);
    }
    return Document("audience", Merged(parts));
}

}  // namespace Ulvane::Packer
