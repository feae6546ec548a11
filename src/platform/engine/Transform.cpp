/*
 * Stores position, rotation and scale relative to the parent and works out world values by
 * recursion up the parent chain. The world setters go the other way: they take the parent's world
 * transform out of the given value and store what remains as the local one. A change to a parent
 * therefore shows in the next world read of its children.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Ulvane::Platform {
namespace {

// fmod keeps the sign of its input, so -90 stays negative and becomes 270, while 450 becomes 90.
float NormalizeDegrees(float degrees) {
    float result = std::fmod(degrees, 360.0f);
    if (result < 0) {
        result += 360.0f;
    }
    // Rounding leaves 0 as 359.9999; read it as 0.
    return result > 359.9995f ? 0.0f : result;
}

}  // namespace

void Transform::SetLocalRotation(glm::quat rotation) {
    _rotation = glm::normalize(rotation);
}

const Transform* Transform::ParentTransform() const {
    const auto* parent = _owner.Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

glm::vec3 Transform::Position() const {
    const auto* parent = ParentTransform();
    return parent != nullptr ? glm::vec3(parent->WorldMatrix() * glm::vec4(_position, 1.0f)) : _position;
}

void Transform::SetPosition(glm::vec3 position) {
    const auto* parent = ParentTransform();
    _position =
        parent != nullptr ? glm::vec3(glm::inverse(parent->WorldMatrix()) * glm::vec4(position, 1.0f)) : position;
}

glm::quat Transform::Rotation() const {
    const auto* parent = ParentTransform();
    return parent != nullptr ? parent->Rotation() * _rotation : _rotation;
}

void Transform::SetRotation(glm::quat rotation) {
    const auto* parent = ParentTransform();
    // World is parent times local, so the parent's inverse goes on the left. A world turn of 90
    // about Y under a parent turned by 30 about Y stores 60.
    _rotation = glm::normalize(parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::LossyScale() const {
    const auto* parent = ParentTransform();
    return parent != nullptr ? parent->LossyScale() * _scale : _scale;
}

glm::mat4 Transform::LocalMatrix() const {
    // Applies from right to left: a point is scaled, then rotated, then moved, so the object's own
    // scale does not stretch its position.
    return glm::translate(glm::mat4(1.0f), _position) * glm::mat4_cast(_rotation) * glm::scale(glm::mat4(1.0f), _scale);
}

glm::mat4 Transform::WorldMatrix() const {
    const auto* parent = ParentTransform();
    return parent != nullptr ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::quat Transform::FromEuler(glm::vec3 degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    const auto x = glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
    const auto y = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
    const auto z = glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    return y * x * z;  // Z first, then X, then Y
}

glm::vec3 Transform::ToEuler(glm::quat rotation) {
    // For M = Ry * Rx * Rz (glm indexes m[column][row]): M12 = -sin x, M02/M22 give y,
    // M10/M11 give z; at x = ±90° only y + z is defined, so z is taken as 0.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the element just past 1, where asin would give NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    // Within about a quarter of a degree of straight up or down, the arguments of both atan2 calls
    // shrink towards 0 and the angles become unreliable. Angles of (90, 30, 10) read back as about
    // (90, 20, 0), which is the same rotation.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {NormalizeDegrees(degrees.x), NormalizeDegrees(degrees.y), NormalizeDegrees(degrees.z)};
}

}  // namespace Ulvane::Platform
