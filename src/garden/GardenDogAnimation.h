#pragma once
#include "platform/engine/Behaviour.h"

#include <glm/vec3.hpp>

#include <array>

namespace Ulvane {

namespace Platform {
class Animator;
}

// On every dog template: an endless patrol of idle clips, a walk to the far point, sniffing
// or digging there and a walk home. Waits are in game time.
class GardenDogAnimation : public Platform::Behaviour {
public:
    float _moveSpeed = 5;  // units per second
    std::array<glm::vec3, 2> _movePositions{glm::vec3(-148, -125.25F, 39), glm::vec3(-128.25F, -125.25F, 39)};

    int MoveState() const { return _moveState; }
    void StartMove();
    void BackMove();
    void RotationAngles(glm::vec3 aimpostion);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void StartGoOnPatrol();
    void MoveEnd1();  // sniffing
    void MoveEnd2();  // digging
    void Play(const char* clip);

    Platform::Animator* _selfAnimation = nullptr;
    int _moveState = 0;  // 0 standing, 1 walking out, 2 walking home
    glm::vec3 _aimPosition{0.0F};
    glm::vec3 _dirction{0.0F};
};

}  // namespace Ulvane
