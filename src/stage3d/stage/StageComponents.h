#pragma once

namespace Ulvane::Platform {
class ComponentRegistry;
}

namespace Ulvane {

// Adds the stage's template components: "RoomObject3D", "DrawLotsController", "SeatCell",
// "CameraAnim", "CameraDance", "Room3D", "SvgaImageFrame", and the engine's "VideoPlayer".
class StageComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};

}  // namespace Ulvane
