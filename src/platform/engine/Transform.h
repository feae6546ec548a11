#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Ulvane::Platform {

class SceneObject;

// Position, rotation and scale of a scene object, relative to its parent ("local") or to
// the world. Axes: x right, y up, +z forward. Euler angles are in degrees and apply in the
// order Z, then X, then Y; angles read back lie in [0, 360). Lives inside its object.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 LocalPosition() const { return _position; }
    void SetLocalPosition(glm::vec3 position) { _position = position; }
    glm::quat LocalRotation() const { return _rotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalEulerAngles() const { return ToEuler(_rotation); }
    void SetLocalEulerAngles(glm::vec3 degrees) { _rotation = FromEuler(degrees); }
    glm::vec3 LocalScale() const { return _scale; }
    void SetLocalScale(glm::vec3 scale) { _scale = scale; }

    // World values go through the parent chain on every call; they are not cached.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }
    // The world scale, ignoring the skew that rotated, unevenly scaled parents make.
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

    static glm::quat FromEuler(glm::vec3 degrees);
    static glm::vec3 ToEuler(glm::quat rotation);

private:
    const Transform* ParentTransform() const;

    SceneObject& _owner;
    glm::vec3 _position{0.0f};
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _scale{1.0f};
};

}  // namespace Ulvane::Platform
