/*
 * Tests a ray against renderer boxes in each renderer's local space, then measures the hits in
 * world space so that they can be compared. CastAll filters by activity, layer and distance and
 * sorts what is left; Cast runs the same search and takes the first entry, so it costs as much as
 * CastAll.
 */
#include "platform/engine/RayCaster.h"

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace Ulvane::Platform {

namespace {

// Slab test; the entry distance along `direction` (not normalised), or none.
std::optional<float> Enter(const Bounds& box, glm::vec3 origin, glm::vec3 direction) {
    // Starting at 0 keeps the test on the forward half of the line: an origin inside the box
    // enters at 0, and a box wholly behind has a negative farthest and is missed.
    float nearest = 0, farthest = RayCaster::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so it misses unless it already
        // lies between them. This also avoids dividing by zero.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (box.min[axis] - origin[axis]) / direction[axis];
        float t2 = (box.max[axis] - origin[axis]) / direction[axis];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        nearest = std::max(nearest, t1);
        farthest = std::min(farthest, t2);
        if (nearest > farthest) {
            return std::nullopt;
        }
    }
    return nearest;
}

}  // namespace

std::vector<RaycastHit> RayCaster::CastAll(const Engine& engine, const Ray& ray, float maxDistance,
                                           std::uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    const auto direction = glm::normalize(ray.direction);
    for (auto* renderer : engine.FindBehaviours<MeshRenderer>()) {
        auto& object = renderer->Object();
        // The range test must come before the shift, which is undefined for a negative count or
        // one of 32 and more.
        if (!renderer->IsActiveAndEnabled() || object.Layer() < 0 || object.Layer() > 31 ||
            (layerMask >> object.Layer() & 1U) == 0) {
            continue;
        }
        const auto box = renderer->LocalBounds();
        if (box.Empty()) {
            continue;
        }
        const auto toWorld = renderer->LocalToWorld();
        const auto toLocal = glm::inverse(toWorld);
        const glm::vec3 origin(toLocal * glm::vec4(ray.origin, 1.0f));
        // The zero in the fourth component keeps translation out of the direction. It is left at
        // its scaled length on purpose: for a box from -0.5 to 0.5 scaled by 2 and a ray from z =
        // -5 along +z, the local origin is -2.5 and the direction 0.5, so entry is (-0.5 + 2.5) /
        // 0.5 = 4, the world distance.
        const glm::vec3 localDirection(toLocal * glm::vec4(direction, 0.0f));
        const auto entry = Enter(box, origin, localDirection);
        if (!entry) {
            continue;
        }
        const glm::vec3 point(toWorld * glm::vec4(origin + localDirection * *entry, 1.0f));
        const float distance = glm::length(point - ray.origin);
        if (distance <= maxDistance) {
            hits.push_back({&object, renderer, distance, point});
        }
    }
    // Hits at equal distance come in no particular order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> RayCaster::Cast(const Engine& engine, const Ray& ray, float maxDistance,
                                          std::uint32_t layerMask) {
    auto hits = CastAll(engine, ray, maxDistance, layerMask);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

}  // namespace Ulvane::Platform
