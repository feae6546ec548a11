#pragma once

namespace Ulvane::Platform {
class ComponentRegistry;
}

namespace Ulvane {

// Adds the stage's template components: "RoomObject3D", "DrawLotsController", "SeatCell",
// "CameraAnim", "Room3D", and the engine's "VideoPlayer".
class StageComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};

}  // namespace Ulvane
