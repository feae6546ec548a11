#pragma once
#include "platform/engine/Behaviour.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace Ulvane {

// The garden world's camera and its opening flight: from high above the far end of the garden
// down to the pose the template gives it, eased in and out over `FlightSeconds` of game time.
// At its end it tells the scene manager's `CameraAction` once (`OnMoveEnd`). Main thread only.
class GardenCamera : public Platform::Behaviour {
public:
    static constexpr std::string_view FlightName = "HY_rc";
    static constexpr double FlightSeconds = 2.5;
    // Where the flight starts, relative to the resting pose.
    static constexpr glm::vec3 StartOffset{0, 40, -30};
    static constexpr glm::vec3 StartTilt{25, 0, 0};

    // Starts the flight `name` from its beginning; false for an unknown flight.
    bool Play(std::string_view name);
    bool IsFlying() const { return _flying; }
    // The end of the flight.
    void OnMoveEnd();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Pose(double share);

    glm::vec3 _restPosition{0};
    glm::vec3 _restAngles{0};
    bool _rest = false;
    bool _flying = false;
    double _elapsed = 0;
};

}  // namespace Ulvane
