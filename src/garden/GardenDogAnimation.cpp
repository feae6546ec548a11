/*
 * Drives the dog as a loop in which timed routines play the standing clips and OnUpdate does the
 * walking. A patrol routine ends in StartMove, arrival at the far point picks one of two routines,
 * both end in BackMove, and arrival at home starts the patrol again. _moveState links the two
 * halves: the routines hand over by setting it to 1 or 2, and OnUpdate hands back by setting it to
 * 0.
 */
#include "garden/GardenDogAnimation.h"

#include "platform/base/Random.h"
#include "platform/base/Task.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Wait.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Ulvane {
namespace {

double Between(double low, double high) {
    return low + (high - low) * Platform::Random::Value();
}

// Searches depth first, the object itself before its children, and returns null if the whole
// subtree has no animator.
Platform::Animator* FindAnimator(Platform::SceneObject& object) {
    if (auto* found = object.GetBehaviour<Platform::Animator>()) {
        return found;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (auto* found = FindAnimator(object.Child(i))) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void GardenDogAnimation::OnCreate() {
    _selfAnimation = FindAnimator(Object());
}

void GardenDogAnimation::OnStart() {
    StartGoOnPatrol();
}

// Looks the animator up again if OnCreate found none, so a model attached later still animates.
// Without an animator or controller the clip is skipped, while the waits and the walk go on.
void GardenDogAnimation::Play(const char* clip) {
    if (_selfAnimation == nullptr) {
        _selfAnimation = FindAnimator(Object());
    }
    if (_selfAnimation != nullptr && _selfAnimation->Controller() != nullptr) {
        _selfAnimation->Play(clip);
    }
}

void GardenDogAnimation::StartGoOnPatrol() {
    StartRoutine([this]() -> Platform::Task<> {
        GetTransform().SetLocalEulerAngles({0, 180, 0});
        Play("golden_head_touchchest");
        co_await Platform::Wait::Seconds(Between(3, 5));
        Play("golden_sit01_stand_p");
        co_await Platform::Wait::Seconds(0.7);
        Play("golden_skateboard_idle");
        co_await Platform::Wait::Seconds(Between(2, 6));
        StartMove();
    });
}

void GardenDogAnimation::MoveEnd1() {
    StartRoutine([this]() -> Platform::Task<> {
        Play("golden_stand_find_p");
        co_await Platform::Wait::Seconds(0.5);
        Play("golden_find_idle");
        co_await Platform::Wait::Seconds(Between(3, 5));
        Play("golden_find_stand_p");
        co_await Platform::Wait::Seconds(0.5);
        BackMove();
    });
}

void GardenDogAnimation::MoveEnd2() {
    StartRoutine([this]() -> Platform::Task<> {
        Play("golden_stand_dig_p");
        co_await Platform::Wait::Seconds(0.5);
        Play("golden_dig_idle");
        co_await Platform::Wait::Seconds(Between(3, 5));
        Play("golden_dig_stand_p");
        co_await Platform::Wait::Seconds(0.2);
        BackMove();
    });
}

void GardenDogAnimation::StartMove() {
    _aimPosition = _movePositions[1];
    RotationAngles(_aimPosition);
    Play("golden_move_walk");
    _moveState = 1;
}

void GardenDogAnimation::BackMove() {
    _aimPosition = _movePositions[0];
    RotationAngles(_aimPosition);
    Play("golden_move_walk");
    _moveState = 2;
}

// Sets the walking direction as well as the facing. An offset of almost zero length can't be
// normalised, so the direction becomes zero and the rotation stays as it was.
void GardenDogAnimation::RotationAngles(glm::vec3 aimpostion) {
    const auto offset = aimpostion - GetTransform().Position();
    const auto length = glm::length(offset);
    _dirction = length > 0.00001F ? offset / length : glm::vec3(0.0F);
    if (length > 0.00001F) {
        // Models face +z.
        GetTransform().SetRotation(glm::quatLookAtLH(_dirction, glm::vec3(0, 1, 0)));
    }
}

void GardenDogAnimation::OnUpdate() {
    if (_moveState == 0) {
        return;
    }
    const auto position = GetTransform().Position();
    const auto distance = glm::distance(position, _aimPosition);
    // Arrival counts from less than one unit away. With the default points, 19.75 units apart, a
    // walk covers about 18.75 units, or 3.75 seconds at speed 5.
    if (distance < 1) {
        if (_moveState == 2) {
            StartGoOnPatrol();
        } else {
            if (Platform::Random::Range(0, 2) == 1) {
                MoveEnd2();
            } else {
                MoveEnd1();
            }
        }
        // Standing again, so the next frame neither moves the dog nor starts a second routine for
        // the same arrival.
        _moveState = 0;
        return;
    }
    // A long frame must not carry the dog past its aim, or it would walk away for ever.
    const auto step = std::min(distance, _moveSpeed * static_cast<float>(Platform::Engine::Current().DeltaTime()));
    GetTransform().SetPosition(position + _dirction * step);
}

}  // namespace Ulvane
