#pragma once
#include "platform/engine/Ray.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace Ulvane::Platform {

class Engine;
class MeshRenderer;
class SceneObject;

struct RaycastHit {
    SceneObject* object = nullptr;  // valid until the end of the frame
    MeshRenderer* renderer = nullptr;
    float distance = 0;  // from the ray's origin, in world units
    glm::vec3 point{0.0f};
};

// Ray tests against the boxes of the renderers that are active and enabled: each renderer's
// mesh box in its own space (so a turned box is hit as turned), and a skinned mesh's box
// around its vertices as posed now. Main thread only.
class RayCaster {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit within `maxDistance` on the layers in `layerMask`.
    static std::optional<RaycastHit> Cast(const Engine& engine, const Ray& ray, float maxDistance = Infinity,
                                          std::uint32_t layerMask = 0xFFFFFFFF);
    // Every such hit, nearest first.
    static std::vector<RaycastHit> CastAll(const Engine& engine, const Ray& ray, float maxDistance = Infinity,
                                           std::uint32_t layerMask = 0xFFFFFFFF);
};

}  // namespace Ulvane::Platform
