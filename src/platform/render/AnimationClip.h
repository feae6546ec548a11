#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Ulvane::Platform {

// A named animation: key frames of local translation, rotation or scale for objects found by
// their path of names below the animated root ("Armature/Hips/Spine"), so that a clip plays on
// any figure with the same bone names. Times are in seconds. Immutable once made.
struct AnimationClip {
    struct Channel {
        enum class Property { Translation, Rotation, Scale };
        enum class Interpolation { Step, Linear, CubicSpline };
        std::string target;  // path below the root; "" is the root itself
        Property property = Property::Translation;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<float> times;  // ascending
        // One per time (three per time for cubic splines: in-tangent, value, out-tangent);
        // translation and scale in xyz, rotations as quaternions in x, y, z, w.
        std::vector<glm::vec4> values;

        // The value at `time`, clamped to the first and last key. Rotations come normalised.
        glm::vec4 Sample(float time) const;
    };
    std::string name;
    float duration = 0;  // the last key time of any channel
    std::vector<Channel> channels;
};

}  // namespace Ulvane::Platform
