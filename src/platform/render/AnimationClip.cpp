/*
 * Evaluates one animation channel at a given time. `Sample` first settles unusable data and times
 * outside the keys, then finds the pair of keys around the time and blends them by the channel's
 * interpolation. Rotations travel as plain vectors and become quaternions only for the spherical
 * blend.
 */
#include "platform/render/AnimationClip.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Ulvane::Platform {

namespace {

// The vectors hold x, y, z, w, but the `glm::quat` constructor takes w first, hence the
// reordering.
glm::vec4 Slerp(glm::vec4 a, glm::vec4 b, float t) {
    const glm::quat from(a.w, a.x, a.y, a.z);
    glm::quat to(b.w, b.x, b.y, b.z);
    const auto result = glm::slerp(from, to, t);
    return {result.x, result.y, result.z, result.w};
}

glm::vec4 Normalised(glm::vec4 quaternion) {
    const float length = glm::length(quaternion);
    // A zero quaternion has no direction and dividing would give NaN, so it becomes the identity.
    return length > 0 ? quaternion / length : glm::vec4(0, 0, 0, 1);
}

}  // namespace

glm::vec4 AnimationClip::Channel::Sample(float time) const {
    const bool cubic = interpolation == Interpolation::CubicSpline;
    const std::size_t stride = cubic ? 3 : 1;
    const bool rotation = property == Property::Rotation;
    if (times.empty() || values.size() < times.size() * stride) {
        // Missing keys or too few values yield the neutral transform: identity rotation, scale 1,
        // translation 0.
        return rotation ? glm::vec4(0, 0, 0, 1) : glm::vec4(property == Property::Scale ? 1.0f : 0.0f);
    }
    const auto value = [&](std::size_t key) { return values[key * stride + (cubic ? 1 : 0)]; };
    const auto finish = [&](glm::vec4 result) { return rotation ? Normalised(result) : result; };
    if (time <= times.front() || times.size() == 1) {
        return finish(value(0));
    }
    if (time >= times.back()) {
        return finish(value(times.size() - 1));
    }
    // Finds the first key later than `time`. With keys at 0, 1 and 3, time 1.5 gives next 2, key 1
    // and t 0.25.
    const auto next = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    const auto key = next - 1;
    const float span = times[next] - times[key];
    const float t = span > 0 ? (time - times[key]) / span : 0.0f;
    switch (interpolation) {
        case Interpolation::Step:
            return finish(value(key));
        case Interpolation::Linear:
            return rotation ? Slerp(value(key), value(next), t) : glm::mix(value(key), value(next), t);
        case Interpolation::CubicSpline: {
            // Hermite spline with the tangents scaled by the key interval.
            const float t2 = t * t, t3 = t2 * t;
            const auto p0 = value(key), p1 = value(next);
            // The segment uses the out-tangent of its first key and the in-tangent of its second.
            const auto m0 = values[key * 3 + 2] * span, m1 = values[next * 3] * span;
            return finish((2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * p1 +
                          (t3 - t2) * m1);
        }
    }
    return finish(value(key));
}

}  // namespace Ulvane::Platform
