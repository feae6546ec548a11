/*
 * Flies the camera by blending from an offset pose to its resting pose. `Play` sets the first
 * pose, `OnUpdate` adds up frame time until the share reaches 1, and the end is then told to the
 * scene manager if there is one.
 */
#include "garden/GardenCamera.h"

#include "garden/GardenSceneManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Ulvane {

void GardenCamera::OnStart() {
    // Taken only once: a second reading during a flight would make a pose in mid-air the resting
    // one.
    if (!_rest) {
        _restPosition = Object().GetTransform().LocalPosition();
        _restAngles = Object().GetTransform().LocalEulerAngles();
        _rest = true;
    }
}

bool GardenCamera::Play(std::string_view name) {
    if (name != FlightName) {
        Platform::Log::Warning("the garden camera has no flight \"{}\"", name);
        return false;
    }
    // `Play` may come before the engine's own start call, and the resting pose must be known
    // before the first `Pose`.
    OnStart();
    _elapsed = 0;
    _flying = true;
    Pose(0);
    return true;
}

void GardenCamera::OnUpdate() {
    if (!_flying) {
        return;
    }
    _elapsed += Platform::Engine::Current().DeltaTime();
    const auto share = std::min(1.0, _elapsed / FlightSeconds);
    Pose(share);
    if (share >= 1) {
        // Lowered before the end is told, so that a listener may call `Play` again without its new
        // flight being stopped here.
        _flying = false;
        OnMoveEnd();
    }
}

void GardenCamera::Pose(double share) {
    // Smoothstep: slow away and slow in.
    const auto eased = static_cast<float>(share * share * (3 - 2 * share));
    auto& transform = Object().GetTransform();
    transform.SetLocalPosition(glm::mix(_restPosition + StartOffset, _restPosition, eased));
    transform.SetLocalEulerAngles(glm::mix(_restAngles + StartTilt, _restAngles, eased));
}

void GardenCamera::OnMoveEnd() {
    if (auto* manager = GardenSceneManager::Instane) {
        manager->CameraAction.Tell();
    }
}

}  // namespace Ulvane
